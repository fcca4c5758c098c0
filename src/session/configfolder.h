#pragma once
// Which ZELT.INI the program reads: the one in the program's folder or, on a terminal server
// (TERMINAL_SERVICES=S), a private copy in the user's application-data folder.
#include <QString>

namespace tcepb {

// What the location depends on, so that tests can point it at folders of their own.
struct ConfigLocation {
    QString programFolder;  // folder of the program's own ZELT.INI
    QString appData;        // the value of the APPDATA environment variable

    // The running program's folder and the APPDATA of its environment.
    static ConfigLocation fromSystem();
};

// The folder (ending with a separator) that holds the configuration file to use. With
// TERMINAL_SERVICES "S" in the program folder's ZELT.INI it is APPDATA + sep + "KESTRAVO" + sep +
// "ZELT_8" + sep, sep being "/" when APPDATA holds one and "\" otherwise; the program folder's file
// is copied there on first use and the copy is never overwritten. The program folder is answered
// when that folder is unusable (no APPDATA, or a path that this system would read as relative,
// such as a Windows path on Linux), cannot be created, or the copy fails.
QString PastaConfiguracao(const QString& fileName = QStringLiteral("ZELT.INI"),
                          const ConfigLocation& location = ConfigLocation::fromSystem());

// The environment variable that names a ZELT.INI to use instead of the located one.
inline constexpr char kZeltIniEnv[] = "TCEPB_ZELT_INI";

// The ZELT.INI the session reads: `explicitPath` (the command line's --config) when given, else
// the file named by TCEPB_ZELT_INI, else PastaConfiguracao() + "ZELT.INI". An explicit file is used
// as it is: no per-user copy is made of it.
QString zeltIniPath(const QString& explicitPath = {},
                    const ConfigLocation& location = ConfigLocation::fromSystem());

}  // namespace tcepb
