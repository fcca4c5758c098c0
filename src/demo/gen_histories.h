#pragma once
// The free texts of the demo: commitment histories as a municipal accountant types them, from
// one line to long contract descriptions with line breaks.
#include <QDate>
#include <QString>

#include "demo/gen_model.h"
#include "demo/gen_random.h"

namespace tcepb::demo::gen {

QString monthName(int month);
// ", CONFORME PREGÃO PRESENCIAL Nº 003/2019", or empty without a bidding.
QString licitacaoText(const Demo& demo, int licitacao);
QString purchaseHistory(const Demo& demo, Random& random, const QString& object, int fornecedor,
                        int licitacao, const QString& unidade, const QDate& date);
// Annual contracts: some run past 255 characters, a few past 510, with line breaks.
QString contractHistory(const Demo& demo, Random& random, const QString& object, int fornecedor,
                        int licitacao, const QString& unidade, const QDate& date, Money amount);
QString obraHistory(const Demo& demo, int obra, int fornecedor, int licitacao, const QDate& date,
                    Money amount);
QString payrollHistory(const QString& who, int month, int year, int complement);
// "1.234,56"
QString moneyText(Money cents);

}  // namespace tcepb::demo::gen
