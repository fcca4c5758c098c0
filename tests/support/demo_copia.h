#pragma once
// The demo installation, built once per test process and never written, and a private copy of it
// for each test that uses one (its ZELT.INI pointed at the copy), removed with the object.
#include <QString>

#include "session/db/connection.h"
#include "support/testsupport.h"

namespace tcepb::test {

// The folder of the process's demo installation (built on the first call).
QString demoOriginal();

class DemoCopia {
  public:
    DemoCopia();
    QString raiz() const { return m_dir.file(QStringLiteral("demo")); }
    QString zeltIni() const { return raiz() + QStringLiteral("/ZELT.INI"); }
    QString tabelas() const { return raiz() + QStringLiteral("/TABDEF/"); }
    QString caminhoBanco() const { return raiz() + QStringLiteral("/ARQ2019/ZELT2019.FDB"); }
    db::Connection banco() const;
    void executa(const QString& sql) const;
    // The first column of the first row: "<none>" without rows, "<null>" for a null.
    QString valor(const QString& sql) const;

  private:
    TempDir m_dir;
};

}  // namespace tcepb::test
