#pragma once
// A message box as the error translators describe it; the desktop shows it, a test compares it.
// In the texts "\r" is a line break, as the suite writes them.
#include <QString>
#include <vector>

namespace tcepb {

enum class IconeMensagem { Informacao, Aviso, Erro };

struct CaixaMensagem {
    QString titulo;
    QString texto;
    IconeMensagem icone = IconeMensagem::Informacao;
    friend bool operator==(const CaixaMensagem&, const CaixaMensagem&) = default;
};

inline const QString kTituloAtencao = QStringLiteral("Atenção");
inline const QString kTituloErroEstrutura = QStringLiteral("ERRO DE ESTRUTURA");
inline const QString kTituloErro = QStringLiteral("Erro");

// What the error handler does: the boxes in order, then the actions.
struct RespostaErro {
    std::vector<CaixaMensagem> caixas;
    bool reconectar = false;  // close the main connection and open it again
    bool finalizar = false;   // end the program
};

// Upper case as the suite compares messages: only the letters a to z change, so accented letters
// keep their case ("Operação" becomes "OPERAçãO").
QString MaiusculasAscii(const QString& text);

}  // namespace tcepb
