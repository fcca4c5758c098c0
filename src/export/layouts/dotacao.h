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

class DotacaoLayout : public Layout {
  public:
    explicit DotacaoLayout(LayoutServices services);

    static const LayoutIdentity& identidade();
    static const Record<DotacaoRow>& record();  // 66 characters

    const LayoutIdentity& identity() const override { return identidade(); }
    std::vector<RecordTable> recordTables() const override {
        return {record().table({1, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13})};
    }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    LayoutServices m_services;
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

class ReceitaPrevistaLayout : public Layout {
  public:
    explicit ReceitaPrevistaLayout(LayoutServices services);

    static const LayoutIdentity& identidade();
    static const Record<ReceitaPrevistaRow>& record();  // 45 characters

    const LayoutIdentity& identity() const override { return identidade(); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 3, 4, 5})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    LayoutServices m_services;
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

class AtualizacaoOrcamentariaLayout : public Layout {
  public:
    explicit AtualizacaoOrcamentariaLayout(LayoutServices services);

    static const LayoutIdentity& identidade();
    static const Record<AtualizacaoRow>& record();  // 77 characters

    const LayoutIdentity& identity() const override { return identidade(); }
    std::vector<RecordTable> recordTables() const override {
        return {record().table({1, 3, 4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16})};
    }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    LayoutServices m_services;
    QString m_ano;
};

// ---------------------------------------------------------------- DecretoseOficios.txt

struct DecretoRow {
    QString codigoUG;  // CodigoUG of entity 0
    QString anoDecreto;
    QString decreto, lei;  // numeroDecreto of each
    QDate dtlan;
};

class DecretoseOficiosLayout : public Layout {
  public:
    explicit DecretoseOficiosLayout(LayoutServices services);

    static const LayoutIdentity& identidade();
    static const Record<DecretoRow>& record();  // 41 characters

    const LayoutIdentity& identity() const override { return identidade(); }
    std::vector<RecordTable> recordTables() const override { return {record().table({1, 2, 3})}; }
    QString query(const RunParameters& parameters) const override;
    void prepare(FileContext& context) override;
    std::optional<QString> row(const db::Cursor& row, RowErrors& errors) override;

  private:
    LayoutServices m_services;
    QString m_ano;
};

// The files table's factories.
std::unique_ptr<Layout> criaDotacao(const LayoutServices& services);
std::unique_ptr<Layout> criaReceitaPrevista(const LayoutServices& services);
std::unique_ptr<Layout> criaAtualizacaoOrcamentaria(const LayoutServices& services);
std::unique_ptr<Layout> criaDecretoseOficios(const LayoutServices& services);

}  // namespace tcepb
