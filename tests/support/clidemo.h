#pragma once
// "tcepb-cli export" end to end on a copy of the demo installation of each test's own (the runs
// write marks and numbers into it): the command run in process with its output kept, and the
// files it writes compared byte for byte with reviewed golden files.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <functional>

#include "session/db/connection.h"
#include "support/demo_copia.h"
#include "support/testsupport.h"

namespace tcepb::test {

QByteArray readBytes(const QString& path);  // empty when the file cannot be read

class CliDemoTest : public ::testing::Test {
  protected:
    void SetUp() override;     // decimal comma, as the court's amounts are written here
    void TearDown() override;  // back to the environment's separator

    QString zeltIni() const { return demo.zeltIni(); }
    // The installation's accounting database, for a test that fills in or reads its data.
    db::Connection database() const { return demo.banco(); }
    QString outDir() const { return work.file(QStringLiteral("saida")); }
    QString logPath() const { return work.file(QStringLiteral("LOG_ERROS.XML")); }

    // Runs the command ("@INI" and "@OUT" stand for the installation's ZELT.INI and the output
    // folder); stdout and stderr are kept.
    int run(const QString& arguments, std::function<bool()> cancelado = {});
    // The file produced, compared with tests/data/golden/<folder>/<name>; a missing golden file
    // fails, a difference names its record and column.
    void expectGolden(const QString& name, const QString& folder);

    DemoCopia demo;
    TempDir work;
    QString stdoutText;
    QString stderrText;
};

}  // namespace tcepb::test
