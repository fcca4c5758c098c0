#pragma once
// The statements of the export run, as the suite writes them. Dates go in as quoted literals
// ('DD.MM.YYYY', formed from dates, never from typed text); what the user typed (the entity, the
// unit code) is bound where "?" stands.
#include <QString>

namespace tcepb::sqlexportacao {

// Payment orders of the period that were never split among their commitments.
QString pagamentosSemRateio(const QString& primeiroDia, const QString& ultimoDia);
// Budget units in use without a court unit.
QString unidadesSemRelacionamento();
// January: the sending month of every row of `tabela` starts over.
QString reinicioJaneiro(const QString& tabela, const QString& ano);
QString formatoEmpenho();
QString entidade();            // ? = entity
QString entidadesDaUnidade();  // ? = unit code
QString tipoEntidade();        // ? = entity
// Write-backs of a monthly run.
QString empenhosNaoEnviados(const QString& ultimoDia);
QString liquidacoesNaoEnviadas(const QString& ultimoDia);
QString travaEntidade(const QString& ultimoDia);  // ? = entity
// The entity's row, held by a run from its start to its marks: one run per entity at a time.
QString reservaEntidade();  // ? = entity

}  // namespace tcepb::sqlexportacao
