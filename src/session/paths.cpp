#include "session/paths.h"

#include <QFileInfo>

#include "common/platform.h"
#include "session/configfolder.h"
#include "session/zeltini.h"

namespace tcepb {
namespace {

bool endsWithSeparator(const QString& path) {
    return path.endsWith(u'/') || path.endsWith(u'\\');
}

// Folders the workstation opens itself are Windows paths ("\") in the field. A folder written with
// "/" (a Linux installation such as /opt/zelt/ZELT_8/) keeps "/", so that every path of that
// installation stays usable where "\" is an ordinary character.
QString localSeparator(const QString& configured) {
    return configured.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
}

// The database server's own separator: "/" only for a server declared as LINUX.
QString serverSeparator(const ZeltConfig& c) {
    return c.serverOs() == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
}

QString withSeparator(const QString& path, const QString& sep) {
    return endsWithSeparator(path) ? path : path + sep;
}

// The TABDEF folder beside the ZELT_8 part of a folder.
QString tabdefBeside(const QString& folder) {
    const QString sep = localSeparator(folder);
    return withSeparator(upToZelt8(folder), sep) + QStringLiteral("TABDEF") + sep;
}

QString yearFolder(const QString& base, const QString& ano, const QString& sep) {
    return base + QStringLiteral("ARQ") + ano + sep;
}

}  // namespace

FolderCreationError::FolderCreationError(const QString& path)
    : std::runtime_error((QStringLiteral("Não é possível criar o diretório: ") + path).toStdString()),
      m_path(path) {}

QString FolderCreationError::message() const {
    return QString::fromStdString(what());
}

QString systemPath(const QString& kind, const ZeltConfig& c) {
    const bool local = c.servidor.isEmpty();
    if (kind == u"D") {
        const QString& base = local ? c.caminhoBaseDados : c.diretorioServidor;
        return yearFolder(base, c.ano, localSeparator(base));
    }
    if (kind == u"B") {
        if (local) return yearFolder(c.caminhoBaseDados, c.ano, localSeparator(c.caminhoBaseDados));
        return c.servidor + u':' + yearFolder(c.caminhoBaseDados, c.ano, serverSeparator(c));
    }
    if (kind == u"TD") return tabdefBeside(local ? c.caminhoBaseDados : c.tabdefNetworkFolder());
    if (kind == u"TB") {
        if (local) return tabdefBeside(c.caminhoBaseDados);
        const QString sep = serverSeparator(c);
        return c.tabdefServer() + u':' + withSeparator(c.tabdefDatabaseFolder(), sep) +
               QStringLiteral("TABDEF") + sep;
    }
    throw std::invalid_argument("unknown path kind: " + kind.toStdString());
}

QString CaminhoSistema(const QString& kind, const QString& zeltIniPath) {
    const QString path = systemPath(kind, readZeltConfig(zeltIniPath));
    if (kind == u"TD" && !QFileInfo(path).isDir() && !platform::createFolder(path))
        throw FolderCreationError(path);
    return path;
}

QString CaminhoSistema(const QString& kind) {
    return CaminhoSistema(kind, zeltIniPath());
}

QString kindForConnection(const QString& kind) {
    QString mapped = kind;
    const qsizetype at = mapped.indexOf(u'D');
    if (at >= 0) mapped[at] = u'B';
    return mapped;
}

}  // namespace tcepb
