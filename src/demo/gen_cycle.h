#pragma once
// The expenditure cycle of one commitment: the commitment itself, its liquidations with their
// invoices, the payments with what they withhold, and the reversals of each step. The planners
// of gen_expenditure.cpp describe what happens; this class keeps the rows consistent.
#include <QDate>
#include <QString>
#include <map>

#include "demo/gen_model.h"
#include "demo/gen_random.h"

namespace tcepb::demo::gen {

struct PlanoEmpenho {
    int entidade = 0;
    QString unidade;
    QString acao;
    QString catec;  // analytic category
    int vinculo = 0;
    QString type;  // TPEM
    int fornecedor = 0;
    int licitacao = -1;
    int obra = -1;
    QDate date;
    Money amount = 0;
    QString history;
};

class Cycle {
  public:
    Cycle(Demo& demo, Random& random) : m_demo(demo), m_random(random) {}

    // The budget entry of an appropriation line, created on first use.
    int ficha(int entidade, const QString& unidade, const QString& acao, const QString& catec, int vinculo);
    int empenha(const PlanoEmpenho& plano);
    // A commitment on a given entry (extra-budget entries, entries of an earlier year's budget).
    int empenhaNaFicha(int ficha, const PlanoEmpenho& plano);
    // A child row of a commitment: a reversal (negative amount) or a reinforcement.
    int child(int empenho, const QDate& date, Money amount, const QString& history, bool reinforcement);
    // A liquidation of `amount`; elements that need one get an invoice.
    int liquida(int empenho, const QDate& date, Money amount, const QString& history,
                const QString& payroll = {});
    // Reverses a liquidation in full.
    int estornaLiquidacao(int liquidacao, const QDate& date, const QString& reason);
    // Pays a liquidation in full from the account of its link, withholding what its category
    // calls for. Returns -1 when the date falls after the year.
    int paga(int liquidacao, const QDate& date, bool withhold = true);
    // Reverses a payment (the bank returned it).
    int estornaPagamento(int pagamento, const QDate& date, const QString& reason);
    // Reverses part of one retention of a payment.
    void estornaRetencao(int pagamento, const QDate& date, Money amount);

    // Follows a commitment through the usual steps: liquidated `delay` working days later in one
    // or two parts, then paid.
    void runOrdinary(int empenho, int liquidateAfter, int payAfter, Money liquidated);

    bool inYear(const QDate& d) const { return d.isValid() && d.year() == m_demo.year; }
    const Categoria& categoria(int empenho) const;
    int retentionFicha(int entidade, int kind, bool budget, const QString& codre = {}) const;

  private:
    QString element(int empenho) const { return categoria(empenho).element(); }
    int linhaContaFor(int entidade, int vinculo, int* line) const;
    QString nextDocument(int conta);
    void addNotaFiscal(int liquidacao);

    Demo& m_demo;
    Random& m_random;
    std::map<QString, int> m_fichas;
    std::map<int, int> m_documents;     // next document number per account
    std::map<int, int> m_notasFiscais;  // next invoice number per supplier
};

}  // namespace tcepb::demo::gen
