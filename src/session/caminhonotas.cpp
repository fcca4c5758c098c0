#include "session/caminhonotas.h"

#include "common/inifile.h"
#include "session/paths.h"

namespace tcepb {

namespace {
const QString kSecao = QStringLiteral("PCEPB");
const QString kChave = QStringLiteral("BLOCO_NOTAS");
}  // namespace

QString ArquivoParametrosTCEPB(const QString& zeltIni) {
    return CaminhoSistema(QStringLiteral("D"), zeltIni) + QStringLiteral("TCEPBPARAM.INI");
}

QString LeCaminhoNotas(const QString& arquivoParametros) {
    return IniFile(arquivoParametros).readString(kSecao, kChave);
}

bool SalvaCaminhoNotas(const QString& arquivoParametros, const QString& caminho) {
    return IniFile(arquivoParametros).writeString(kSecao, kChave, caminho.trimmed());
}

}  // namespace tcepb
