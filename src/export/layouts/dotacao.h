#pragma once
// The budget itself and its changes: Dotacao.txt (appropriations), ReceitaPrevista.txt (revenue
// forecast and, in January, its deductions), AtualizacaoOrcamentaria.txt (the month's additional
// credits, reductions and transfers) and DecretoseOficios.txt (the month's decrees and the law
// that authorises each). Amounts stay exact decimals from the query to the record.
#include <QDate>
#include <QString>
#include <memory>

#include "common/decimal.h"
#include "export/arquivossagres.h"
#include "export/layout.h"
#include "export/record.h"

namespace tcepb {

struct RunParameters;

// ---------------------------------------------------------------- Dotacao.txt

struct DotacaoRow {
    QString codigoUG;  // CodigoUG of entity 0
    QString ano;
    QString unidade, funcao, subfuncao, programa, projativ;
    QString categoria, grupo, modalidade, elemento, fonte;
    Decimal dotac;
};

class DotacaoLayout : public LayoutOf<DotacaoLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<DotacaoRow>& record();  // 66 characters

    std::vector<RecordTable> recordTables() const override {
        return {record().table({1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13})};
    }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_ano;
};

// ---------------------------------------------------------------- ReceitaPrevista.txt

struct ReceitaPrevistaRow {
    QString codaudesp;  // the entity's court code, cut to six
    QString ano;
    QString codre;    // digits of the court's revenue code
    QString vinculo;  // VINCODIGO_TCE as stored
    QString tipo;     // kind of forecast
    Decimal totor;
};

// Kind of forecast: "1" for a positive total, "5" for zero or a negative one; "3" for a deduction
// (the first digit of `tipo` is 3), whatever its amount.
QString tipoPrevisao(const Decimal& totor, const QString& tipo);

class ReceitaPrevistaLayout : public LayoutOf<ReceitaPrevistaLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<ReceitaPrevistaRow>& record();  // 45 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_ano;
};

// ---------------------------------------------------------------- AtualizacaoOrcamentaria.txt

struct AtualizacaoRow {
    QString codigoUG;  // CodigoUG of the row's entity
    QString ano;
    QString unidade, funcao, subfuncao, programa, projativ;
    QString decreto;  // numeroDecreto
    QString tipoAlteracao;
    QString categoria, grupo, modalidade, elemento, vinculo;
    Decimal valor;  // written without its sign
};

// The court's type of a budget change, from the kind of change IE, the summed amount and whether
// the entry had an initial appropriation: "1" to "13"; "00" for a kind the court has no type for.
QString tipoAlteracao(const QString& ie, const Decimal& valor, bool comDotacaoInicial);

class AtualizacaoOrcamentariaLayout : public LayoutOf<AtualizacaoOrcamentariaLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<AtualizacaoRow>& record();  // 77 characters

    std::vector<RecordTable> recordTables() const override {
        return {record().table({1, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16})};
    }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_ano;
};

// ---------------------------------------------------------------- DecretoseOficios.txt

struct DecretoRow {
    QString codigoUG;  // CodigoUG of entity 0
    QString anoDecreto;
    QString decreto, lei;  // numeroDecreto of each
    QDate dtlan;
};

class DecretoseOficiosLayout : public LayoutOf<DecretoseOficiosLayout> {
  public:
    using LayoutOf::LayoutOf;

    static const LayoutIdentity kIdentity;
    static const Record<DecretoRow>& record();  // 41 characters

    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    QString m_ano;
};

}  // namespace tcepb
