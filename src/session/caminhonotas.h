#pragma once
// The text editor in which a generated file opens: key BLOCO_NOTAS of [PCEPB] in the export
// parameters file TCEPBPARAM.INI of the data folder.
#include <QString>

namespace tcepb {

// The data folder's TCEPBPARAM.INI for the installation of `zeltIni`.
QString ArquivoParametrosTCEPB(const QString& zeltIni);

QString LeCaminhoNotas(const QString& arquivoParametros);
// False when the file could not be written (the value is then not saved).
bool SalvaCaminhoNotas(const QString& arquivoParametros, const QString& caminho);

inline const QString kMensagemParametroSalvo = QStringLiteral("Parâmetro Salvo Com Sucesso!");

}  // namespace tcepb
