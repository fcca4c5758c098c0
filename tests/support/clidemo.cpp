#include "support/clidemo.h"

#include <QFile>
#include <QTextStream>

#include "common/regional.h"
#include "export/cli_export.h"

namespace tcepb::test {

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CliDemoTest::SetUp() {
    regional::setDecimalSeparator(QLatin1Char(','));
}

void CliDemoTest::TearDown() {
    regional::clearDecimalSeparator();
}

int CliDemoTest::run(const QString& arguments, std::function<bool()> cancelado) {
    stdoutText.clear();
    stderrText.clear();
    QTextStream out(&stdoutText);
    QTextStream err(&stderrText);
    cli::ExportEnvironment env{out, err, std::move(cancelado), logPath()};
    QStringList args = arguments.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    args.replaceInStrings(QStringLiteral("@INI"), zeltIni());
    args.replaceInStrings(QStringLiteral("@OUT"), outDir());
    return cli::runExport(args, env);
}

void CliDemoTest::expectGolden(const QString& name, const QString& folder) {
    const QString golden =
        sourceDir() + QStringLiteral("/tests/data/golden/") + folder + QLatin1Char('/') + name;
    ASSERT_TRUE(QFile::exists(golden)) << "missing golden file " << golden.toStdString();
    const QByteArray produced = readBytes(outDir() + QLatin1Char('/') + name);
    ASSERT_FALSE(produced.isEmpty()) << name.toStdString() << " was not written";
    const QByteArray expected = readBytes(golden);
    if (produced == expected) return;
    // Where they part: the record and its column, so the field is found in the record table.
    qsizetype at = 0;
    while (at < produced.size() && at < expected.size() && produced[at] == expected[at]) ++at;
    const qsizetype record = expected.left(at).count("\r\n");
    const qsizetype lineEnd = at > 0 ? expected.lastIndexOf("\r\n", at - 1) : -1;
    const qsizetype column = at - (lineEnd < 0 ? 0 : lineEnd + 2) + 1;
    ADD_FAILURE() << name.toStdString() << " differs from its golden file at record " << record + 1
                  << ", column " << column << " (" << produced.size() << " bytes against " << expected.size()
                  << ")";
}

}  // namespace tcepb::test
