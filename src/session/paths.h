#pragma once
// The folders the program works in, derived from ZELT.INI on every call. Kinds:
//   "D"  data folder (the export parameters file)
//   "B"  database folder (the year's database)
//   "TD" tables folder (the court's code tables)
//   "TB" court-tables database folder (TCE_PCASP.FDB)
// Every path ends with a separator; callers append a file name.
#include <QString>
#include <stdexcept>

namespace tcepb {

struct ZeltConfig;

// The tables folder is missing and cannot be created.
class FolderCreationError : public std::runtime_error {
  public:
    explicit FolderCreationError(const QString& path);
    // "Não é possível criar o diretório: " + path
    QString message() const;
    const QString& path() const { return m_path; }

  private:
    QString m_path;
};

// The path of one kind, formed from the settings only (nothing on disk is looked at or created).
// Throws std::invalid_argument for a kind that is none of the four.
QString systemPath(const QString& kind, const ZeltConfig& config);

// `CaminhoSistema`: reads ZELT.INI at `zeltIniPath` and forms the path; for "TD" the folder is
// created when missing, and FolderCreationError is thrown when that fails.
QString CaminhoSistema(const QString& kind, const QString& zeltIniPath);
// The same with the ZELT.INI that zeltIniPath() finds.
QString CaminhoSistema(const QString& kind);

// The kind of the folder that holds a database, for the connection test: the first "D" becomes
// "B" ("D" -> "B", "TD" -> "TB").
QString kindForConnection(const QString& kind);

}  // namespace tcepb
