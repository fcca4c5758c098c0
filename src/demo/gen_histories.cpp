/*
 * Builds the free-text commitment histories for the demo data as uppercase Portuguese sentences.
 * Each history function picks a fixed template and fills it from the Demo model. The shared
 * helpers format months, money and the bidding clause. purchaseHistory and contractHistory draw
 * from the shared Random, so which template appears and which parts are added depends on its
 * state. obraHistory and payrollHistory are fully determined by their arguments.
 */
#include "demo/gen_histories.h"

#include <QStringList>

namespace tcepb::demo::gen {
namespace {

// A carona bidding is checked before the modality code, so it overrides any code. Any code not
// listed below falls through to the last text.
QString modalityName(const Licitacao& b) {
    if (b.carona) return QStringLiteral("ADESÃO À ATA DE REGISTRO DE PREÇOS DO PREGÃO ELETRÔNICO");
    const QString m = b.modality;
    if (m == QLatin1String("PE01")) return QStringLiteral("PREGÃO ELETRÔNICO");
    if (m == QLatin1String("PP01")) return QStringLiteral("PREGÃO PRESENCIAL");
    if (m == QLatin1String("CON4")) return QStringLiteral("CONCORRÊNCIA PÚBLICA");
    if (m == QLatin1String("TOM3")) return QStringLiteral("TOMADA DE PREÇOS");
    if (m == QLatin1String("CCO2")) return QStringLiteral("CONVITE");
    if (m == QLatin1String("IN01")) return QStringLiteral("INEXIGIBILIDADE DE LICITAÇÃO");
    return QStringLiteral("DISPENSA DE LICITAÇÃO");
}

}  // namespace

QString monthName(int month) {
    static const QStringList names = {
        QStringLiteral("JANEIRO"), QStringLiteral("FEVEREIRO"), QStringLiteral("MARÇO"),
        QStringLiteral("ABRIL"),   QStringLiteral("MAIO"),      QStringLiteral("JUNHO"),
        QStringLiteral("JULHO"),   QStringLiteral("AGOSTO"),    QStringLiteral("SETEMBRO"),
        QStringLiteral("OUTUBRO"), QStringLiteral("NOVEMBRO"),  QStringLiteral("DEZEMBRO")};
    // Month 1 maps to index 0, and 13 wraps back to JANEIRO.
    return names.at((month - 1) % 12);
}

// Formats a cent amount with dot thousands and a comma decimal, with no currency sign. For
// example, 123456789 becomes "1.234.567,89", 0 becomes "0,00" and -5 becomes "-0,05".
QString moneyText(Money cents) {
    const bool negative = cents < 0;
    const Money v = negative ? -cents : cents;
    QString unidades = QString::number(v / 100);
    // Dots are inserted from the right end leftwards, so earlier insertions don't shift later
    // positions. For "1234567" (size 7), the first dot goes at 4 giving "1234.567", the next at 1
    // giving "1.234.567", and the loop stops at -2.
    for (qsizetype i = unidades.size() - 3; i > 0; i -= 3) unidades.insert(i, QLatin1Char('.'));
    return (negative ? QStringLiteral("-") : QString()) + unidades + QLatin1Char(',') +
           QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0'));
}

QString licitacaoText(const Demo& demo, int licitacao) {
    // A negative index means the purchase has no bidding, and the empty result leaves the
    // template's slot blank. A non-negative index must lie inside demo.licitacoes.
    if (licitacao < 0) return {};
    const Licitacao& b = demo.licitacoes[static_cast<std::size_t>(licitacao)];
    // A procedure longer than 4 characters is used as given. A shorter one is read as an integer,
    // zero-padded to 3 digits and suffixed with the ratification year, so "3" ratified in 2019
    // becomes "003/2019".
    const QString number = b.procedure.size() > 4 ? b.procedure
                                                  : QStringLiteral("%1/%2")
                                                        .arg(b.procedure.toInt(), 3, 10, QLatin1Char('0'))
                                                        .arg(b.ratified.year());
    return QStringLiteral(", CONFORME %1 Nº %2 (PROCESSO ADMINISTRATIVO %3)")
        .arg(modalityName(b), number, b.process);
}

QString purchaseHistory(const Demo& demo, Random& random, const QString& object, int fornecedor,
                        int licitacao, const QString& unidade, const QDate& date) {
    const QString who = demo.fornecedores[static_cast<std::size_t>(fornecedor)].name;
    const QString nomeUnidade = demo.unidade(unidade).name;
    // One of four templates is chosen, and default also catches any other value. Case 1 draws a
    // second number for the requisition, so the branches consume different amounts of randomness.
    // Case 2 names neither the supplier nor the bidding.
    switch (random.between(0, 3)) {
        case 0:
            return QStringLiteral("VALOR QUE SE EMPENHA EM FAVOR DE %1, REFERENTE À %2 DESTINADA À %3%4.")
                .arg(who, object, nomeUnidade, licitacaoText(demo, licitacao));
        case 1:
            return QStringLiteral(
                       "EMPENHO DA DESPESA COM %1 PARA ATENDER ÀS NECESSIDADES DA %2, CONFORME REQUISIÇÃO "
                       "Nº %3/%4%5.")
                .arg(object, nomeUnidade)
                .arg(random.between(10, 480), 3, 10, QLatin1Char('0'))
                .arg(date.year())
                .arg(licitacaoText(demo, licitacao));
        case 2:
            return QStringLiteral("IMPORTÂNCIA EMPENHADA PARA %1, NO MÊS DE %2/%3.")
                .arg(object, monthName(date.month()))
                .arg(date.year());
        default:
            return QStringLiteral("%1 - %2%3").arg(object, who, licitacaoText(demo, licitacao));
    }
}

QString contractHistory(const Demo& demo, Random& random, const QString& object, int fornecedor,
                        int licitacao, const QString& unidade, const QDate& date, Money amount) {
    const Fornecedor& s = demo.fornecedores[static_cast<std::size_t>(fornecedor)];
    // %2 occurs twice and arg fills every occurrence with the same year. A supplier with an empty
    // insmf() gets a fixed placeholder instead of a blank.
    QString text = QStringLiteral(
                       "EMPENHO DO CONTRATO Nº %1/%2 CELEBRADO COM %3, CPF/CNPJ %4, TENDO POR OBJETO A %5, "
                       "PARA ATENDER À %6, NO EXERCÍCIO DE %2%7.")
                       .arg(random.between(1, 90), 3, 10, QLatin1Char('0'))
                       .arg(date.year())
                       .arg(s.name, s.insmf().isEmpty() ? QStringLiteral("NÃO INFORMADO") : s.insmf(), object,
                            demo.unidade(unidade).name)
                       .arg(licitacaoText(demo, licitacao));
    // The two optional paragraphs are gated independently and appended after CRLF breaks. This
    // lets one history range from a single sentence to several lines.
    if (random.chance(60)) {
        text += QStringLiteral(
                    "\r\nVALOR GLOBAL ESTIMADO: R$ %1, PAGO EM PARCELAS MENSAIS MEDIANTE APRESENTAÇÃO DO "
                    "DOCUMENTO FISCAL E ATESTO DO FISCAL DO CONTRATO.")
                    .arg(moneyText(amount));
    }
    if (random.chance(35)) {
        text += QStringLiteral(
                    "\r\nVIGÊNCIA: DE %1 A 31/12/%2. FISCAL DO CONTRATO DESIGNADO POR PORTARIA DO TITULAR DA "
                    "PASTA. AS DESPESAS CORRERÃO À CONTA DA DOTAÇÃO PRÓPRIA CONSIGNADA NO ORÇAMENTO VIGENTE, "
                    "OBSERVADAS AS CONDIÇÕES DO EDITAL, DA PROPOSTA VENCEDORA E DA LEI Nº 8.666/93.")
                    .arg(date.toString(QStringLiteral("dd/MM/yyyy")))
                    .arg(date.year());
    }
    return text;
}

// Uses no randomness, so the same obra, supplier, bidding, date and amount always yield the same
// text. The bidding clause lands just before the first line break.
QString obraHistory(const Demo& demo, int obra, int fornecedor, int licitacao, const QDate& date,
                    Money amount) {
    const Obra& w = demo.obras[static_cast<std::size_t>(obra)];
    const Fornecedor& s = demo.fornecedores[static_cast<std::size_t>(fornecedor)];
    return QStringLiteral(
               "EMPENHO GLOBAL PARA EXECUÇÃO DA OBRA DE %1, OBRA Nº %2 CADASTRADA NO TRIBUNAL SOB O Nº %3, "
               "CONTRATADA "
               "COM %4 (CNPJ %5)%6.\r\nVALOR DO CONTRATO: R$ %7. PRAZO DE EXECUÇÃO: 180 (CENTO E OITENTA) "
               "DIAS "
               "CONTADOS DA ORDEM DE SERVIÇO EMITIDA EM %8.\r\nOS PAGAMENTOS SERÃO EFETUADOS MEDIANTE "
               "BOLETINS DE "
               "MEDIÇÃO ATESTADOS PELO ENGENHEIRO FISCAL DA PREFEITURA, COM AS RETENÇÕES DE ISS E INSS "
               "PREVISTAS NA "
               "LEGISLAÇÃO, E A LIBERAÇÃO DA ÚLTIMA PARCELA FICA CONDICIONADA AO TERMO DE RECEBIMENTO "
               "PROVISÓRIO DA "
               "OBRA E À APRESENTAÇÃO DA MATRÍCULA CEI E DAS CERTIDÕES NEGATIVAS DE DÉBITO.")
        .arg(w.name, w.number, w.court, s.name, s.insmf(), licitacaoText(demo, licitacao), moneyText(amount),
             date.toString(QStringLiteral("dd/MM/yyyy")));
}

QString payrollHistory(const QString& who, int month, int year, int complement) {
    // Complement 0 gives the regular payroll. Any other value is printed as the number of a
    // complementary payroll.
    if (complement == 0)
        return QStringLiteral("FOLHA DE PAGAMENTO %1 REFERENTE AO MÊS DE %2/%3.")
            .arg(who, monthName(month))
            .arg(year);
    return QStringLiteral(
               "FOLHA COMPLEMENTAR Nº %1 %2 REFERENTE AO MÊS DE %3/%4 (DIFERENÇAS E SUBSTITUIÇÕES).")
        .arg(complement)
        .arg(who, monthName(month))
        .arg(year);
}

}  // namespace tcepb::demo::gen
