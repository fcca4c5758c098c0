#pragma once
// "tcepb-cli authorisers --replicate [--config ZELT.INI] --cpf CPF --name NAME --from DD/MM/YYYY
// --to DD/MM/YYYY": one expense authoriser written for every entity, as the authorisers' form
// does it, all entities in one transaction. Exit codes:
//   0  "Ordenadores de Despesa Cadastrados Com Sucesso!"
//   2  bad arguments, or the CPF or the name refused (the form's message)
//   3  a database error (its message on the error stream); nothing is written
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace tcepb::cli {

QString authorisersUsage();
int runAuthorisers(const QStringList& args, QTextStream& out, QTextStream& err);

}  // namespace tcepb::cli
