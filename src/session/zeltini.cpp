#include "session/zeltini.h"

#include "common/inifile.h"

namespace tcepb {
namespace {

QString orDefault(const QString& value, const QString& fallback) {
    return value.isEmpty() ? fallback : value;
}

}  // namespace

QString ZeltConfig::courtTablesYear() const {
    return orDefault(ano, QStringLiteral("2007"));
}

QString ZeltConfig::tabdefServer() const {
    return orDefault(servidorTabdef, servidor);
}

QString ZeltConfig::serverOs() const {
    return orDefault(soServidor, QStringLiteral("WINDOWS"));
}

QString ZeltConfig::tabdefDatabaseFolder() const {
    return orDefault(caminhoBaseDadosTabdef, upToZelt8(caminhoBaseDados));
}

QString ZeltConfig::tabdefNetworkFolder() const {
    return orDefault(diretorioServidorTabdef, diretorioServidor);
}

QString ZeltConfig::clientLibrary(ClientLibraryUse use) const {
    switch (use) {
        case ClientLibraryUse::MainConnection:
            return orDefault(dll, QStringLiteral("gds32.DLL"));
        case ClientLibraryUse::CourtTablesConnection:
            return orDefault(dll, QStringLiteral("FBCLIENT.DLL"));
        case ClientLibraryUse::ConnectionTest:
            break;
    }
    return orDefault(dll, QStringLiteral("fbclient.dll"));
}

bool ZeltConfig::usesTerminalServices() const {
    return terminalServices == u"S";
}

int ZeltConfig::lockTimeoutSeconds() const {
    constexpr int kDefault = 30;
    constexpr int kMaximum = 32767;  // the engine's limit
    bool ok = false;
    const int seconds = tempoEsperaRegistro.trimmed().toInt(&ok);
    return ok && seconds >= 1 && seconds <= kMaximum ? seconds : kDefault;
}

ZeltConfig readZeltConfig(const QString& iniPath) {
    const IniFile ini(iniPath);
    const auto read = [&ini](const char* key) {
        return ini.readString(QStringLiteral("ZELT"), QString::fromLatin1(key));
    };
    ZeltConfig c;
    c.ano = read("Ano");
    c.servidor = read("Servidor");
    c.servidorTabdef = read("ServidorTABDEF");
    c.soServidor = read("SO_Servidor");
    c.caminhoBaseDados = read("Caminho_Base_Dados");
    c.caminhoBaseDadosTabdef = read("Caminho_Base_Dados_TABDEF");
    c.diretorioServidor = read("Diretorio_Servidor");
    c.diretorioServidorTabdef = read("Diretorio_Servidor_TABDEF");
    c.dll = read("DLL");
    c.terminalServices = read("TERMINAL_SERVICES");
    c.tempoEsperaRegistro = read("Tempo_Espera_Registro");
    c.servidorFotos = read("ServidorFOTOS");
    c.caminhoBaseFotos = read("Caminho_Base_Fotos");
    c.diretorioServidorFotos = read("Diretorio_Servidor_FOTOS");
    return c;
}

QString upToZelt8(const QString& value) {
    static const QString kZelt8 = QStringLiteral("ZELT_8");
    const qsizetype at = value.indexOf(kZelt8, 0, Qt::CaseInsensitive);
    return at < 0 ? value : value.left(at + kZelt8.size());
}

}  // namespace tcepb
