#pragma once
// The transfer files: TransfRecebida.txt and TransfConcedida.txt, the month's financial transfers
// between entities of the municipality as seen from the court unit typed in the dialog (not the
// entity list: "Exportar Dados Consolidados" has no effect on them); 36 characters per record.
#include <QString>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct TransferenciaRow {
    QString codigoUG;  // CodigoUG of entity 0: the court unit typed in the dialog, written whole
    QString outraUnidade;
    QString tipo;        // "1" to a destination of type 2, else "8" negative, "9" positive
    QString lancamento;  // "1" when the sum is greater than zero, else "2"
    Decimal valor;
};

class TransferenciaLayout : public Layout {
  public:
    enum class Sentido { Recebida, Concedida };
    TransferenciaLayout(Sentido sentido, LayoutServices services);
    // The files table's factory of each direction.
    template <Sentido sentido>
    static std::unique_ptr<Layout> create(const LayoutServices& services) {
        return std::make_unique<TransferenciaLayout>(sentido, services);
    }

    static const LayoutIdentity& identity(Sentido sentido);
    static const Record<TransferenciaRow>& record();  // 36 characters

    const LayoutIdentity& identity() const override { return identity(m_sentido); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3, 4})}; }
    // The court unit code is bound as the query's only parameter.
    QString query(const RunParameters& parameters) const override;
    db::Params queryParameters(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    Sentido m_sentido;
    LayoutServices m_services;
    QString m_codigoUG;
};

}  // namespace tcepb
