#include "session/configfolder.h"

#include <QFileInfo>

#include "common/platform.h"
#include "session/zeltini.h"

namespace tcepb {

ConfigLocation ConfigLocation::fromSystem() {
    return {platform::programFolder(), platform::envValue(QStringLiteral("APPDATA"))};
}

QString PastaConfiguracao(const QString& fileName, const ConfigLocation& location) {
    QString programFolder = location.programFolder;
    if (!programFolder.endsWith(u'/') && !programFolder.endsWith(u'\\')) programFolder += u'/';
    // TERMINAL_SERVICES is the suite's setting, so it always comes from the program folder's ZELT.INI.
    if (!readZeltConfig(programFolder + QStringLiteral("ZELT.INI")).usesTerminalServices())
        return programFolder;

    const QString& appData = location.appData;
    const QChar sep = appData.contains(u'/') ? u'/' : u'\\';
    const QString userFolder =
        appData + sep + QStringLiteral("KESTRAVO") + sep + QStringLiteral("ZELT_8") + sep;
    // Without APPDATA the folder would hang off the root of the current drive, and on Linux a
    // Windows-style value names no real folder: the shared file is then the only sound choice.
    if (appData.isEmpty() || !platform::isAbsolutePath(userFolder)) return programFolder;

    const QString userFile = userFolder + fileName;
    if (QFileInfo::exists(userFile)) return userFolder;
    if (!platform::createFolder(userFolder)) return programFolder;
    if (platform::copyFileNoOverwrite(programFolder + fileName, userFile)) return userFolder;
    // Another session of the same user may have made the copy in the meantime.
    return QFileInfo::exists(userFile) ? userFolder : programFolder;
}

QString zeltIniPath(const QString& explicitPath, const ConfigLocation& location) {
    if (!explicitPath.isEmpty()) return explicitPath;
    const QString fromEnv = platform::envValue(QString::fromLatin1(kZeltIniEnv));
    if (!fromEnv.isEmpty()) return fromEnv;
    return PastaConfiguracao(QStringLiteral("ZELT.INI"), location) + QStringLiteral("ZELT.INI");
}

}  // namespace tcepb
