#pragma once
// A private copy of the template databases (the demo schema, no rows) for one test.
#include <QString>

#include "session/db/connection.h"
#include "support/testsupport.h"

namespace tcepb::test {

// The folder holding zelt.fdb and tce_pcasp.fdb built from the demo schema: the one the test
// run built (TCEPB_TEMPLATE_DIR), or one this process builds once.
QString templateDir();
// Builds the template databases into `dir`.
void buildTemplate(const QString& dir);

class TestDatabase {
  public:
    TestDatabase();
    // The accounting database copy.
    db::ConnectOptions options() const;
    db::Connection open() const { return db::Connection::open(options()); }
    // The court-tables database copy.
    db::ConnectOptions courtTablesOptions() const;
    const TempDir& dir() const { return m_dir; }

  private:
    TempDir m_dir;
};

}  // namespace tcepb::test

namespace tcepb::test {

// A local installation laid out as the program expects it, made of the template databases:
//   ROOT/ZELT.INI, ROOT/ARQ<year>/ZELT<year>.FDB, ROOT/TABDEF/TCE_PCASP.FDB
class TestInstallation {
  public:
    explicit TestInstallation(int year = 2019);
    QString root() const { return m_dir.path(); }
    QString zeltIni() const { return m_dir.file(QStringLiteral("ZELT.INI")); }
    QString accountingPath() const;
    QString courtTablesPath() const;
    db::Connection openAccounting() const;

  private:
    TempDir m_dir;
    int m_year;
};

}  // namespace tcepb::test
