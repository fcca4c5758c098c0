#pragma once
// Empenhos.txt: every budgetary commitment of the period with its classification, bidding,
// creditor, authoriser, works and amount; 639 characters per record.
#include <QDate>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

// One commitment as its record is formed: the query's columns as text and the derived values.
struct EmpenhoRow {
    QString codigoUG;  // CodigoUG(EMPRESA)
    QDate datae;
    QString unidade, funcao, subfuncao, programa, projativ;
    QString categoria, grupo, modalidade, elemento;
    QString subElemento;          // the court's, or "99"
    QString modalidadeLicitacao;  // "01" to "13"
    QString numeroLicitacao;      // nine characters
    QString numeroEmpenho;        // NumeroEmpenho(NEMPG, numbering mode)
    QString tipoEmpenho;          // "1", "2", "3" or blank
    Decimal vadem;
    QString historico1, historico2;  // characters 1-255 and 256-510 of the history
    QString credor;                  // CPF or CNPJ, else the creditor's code
    QString classeDespesa;           // "1" to "7"
    QString obra;                    // the works' court number, or eight zeros
    QString vinculo;                 // VINCODIGO_TCE
    QString ordenador;               // the authoriser's CPF
};

// Derived values, each as the court's rule for the file says.
QString tipoEmpenho(const QString& tpem);
QString classeDespesa(const QString& elemento, const QString& subElemento);
QString modalidadeLicitacao(const QString& carona, const QString& modlic);
QString numeroLicitacao(const QString& modalidade, const QString& numlic, const QString& licitacao,
                        const QString& anoInsercao);
// Characters 1-255 and 256-510 of the cleaned history; "NADA INFORMADO" and "." when empty.
std::pair<QString, QString> historicoEmpenho(const QString& produ);
// Element 39 with sub-element 44 or 47, or element 51: the commitment must name its works.
bool exigeObra(const QString& elemento, const QString& subElemento);

// "FROM DESPES A INNER JOIN ... LEFT JOIN CADLICITACAO L ..." with its spacing: the commitments
// query and the run's write-back select the same rows.
QString empenhosFrom();

class EmpenhosLayout : public LayoutOf<EmpenhosLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    // The 27 fields; field 1 (the court unit code) is written whole: a code longer than six
    // characters is a broken rule and the record is not written.
    static const Record<EmpenhoRow>& record();

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 16})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;
    void finish() noexcept override;

  private:
    struct Columns;
    QString m_modo;
    std::shared_ptr<Columns> m_columns;
    bool m_hasSub = false;
    bool m_hasElem = false;
    QSet<QString> m_subElementos;  // ELEMENTO + "|" + SUB
    QSet<QString> m_elementos;
};

}  // namespace tcepb
