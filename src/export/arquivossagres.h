#pragma once
// The files of a SAGRES run, in the order they are generated: the check box of each (Ch0 to Ch40),
// its caption, the court's file name, its generator, and whether it belongs to the daily run. A
// file whose layout is not built yet keeps its row with no factory: its box is disabled and never
// ticked, and no run writes it.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace tcepb {

class IPCASP;
class Layout;

// What a layout may ask of the export data module besides the run parameters.
struct LayoutServices {
    // CodigoUG: the six-digit court unit code of an entity.
    std::function<QString(const QString& entity)> codigoUG;
    // The export module's PCASP engine; null when it could not be created, and erroPCASP says why.
    std::shared_ptr<IPCASP> pcasp;
    QString erroPCASP;

    // CodigoUG of the entity through the export module; six zeros when no module answers.
    QString CodigoUG(const QString& entity) const;
};

using LayoutFactory = std::function<std::unique_ptr<Layout>(const LayoutServices& services)>;

struct ArquivoSagres {
    int box = 0;            // Ch0 to Ch40; its number in the list is box + 1
    QString caption;        // "12. Empenhos"
    QString fileName;       // "Empenhos.txt"
    QString generator;      // "GeraEmpenhos"
    bool daily = false;     // one of the eight files of a daily run
    LayoutFactory factory;  // empty while the layout is not built

    bool available() const { return static_cast<bool>(factory); }
};

inline constexpr int kTotalArquivos = 41;

// Boxes the run's rules name.
inline constexpr int kChUnidadeOrcamentaria = 0;
inline constexpr int kChProgramas = 1;
inline constexpr int kChAcoes = 2;
inline constexpr int kChDotacao = 3;
inline constexpr int kChReceitaPrevista = 8;
inline constexpr int kChDecretos = 10;
inline constexpr int kChEmpenhos = 11;
inline constexpr int kChLiquidacao = 13;
inline constexpr int kChDiarioFinanceiro = 30;
inline constexpr int kChFornecedores = 32;
inline constexpr int kChOrdenador = 33;

// The 41 files, in generation order (which is also the order of their boxes).
const std::vector<ArquivoSagres>& arquivosSagres();
// The file of box Ch<box>; box must be 0 to 40.
const ArquivoSagres& arquivoSagres(int box);

}  // namespace tcepb
