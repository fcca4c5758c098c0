// "tcepb-cli export --check" ("Verificar") end to end on a demo installation of its own: the run
// lists exactly what a real run lists, but no file takes a court name and the database is left as
// it was, down to the last row and the journal's sequence.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <map>

#include "session/db/connection.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

// Every user table of the database as one hash per table (its rows as text, sorted, so that the
// order the engine returns them in does not count), and every sequence's current value. A run
// that changes one value of one row, or draws one number, changes this.
std::map<QString, QByteArray> fotografia(db::Connection& c) {
    std::map<QString, QByteArray> tabelas;
    db::Transaction t = c.begin({.readOnly = true});
    QStringList nomes;
    {
        db::Cursor r =
            t.query(QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS "
                                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$VIEW_BLR IS NULL"));
        while (r.next()) nomes << r[0].toString();
    }
    for (const QString& nome : nomes) {
        QStringList linhas;
        db::Cursor r = t.query(QStringLiteral("SELECT * FROM \"%1\"").arg(nome));
        while (r.next()) {
            QString linha;
            for (int i = 0; i < r.columnCount(); ++i)
                linha += (r[i].isNull() ? QStringLiteral("<null>") : r[i].toString()) + QChar(0x1F);
            linhas << linha;
        }
        linhas.sort();
        tabelas[nome] =
            QCryptographicHash::hash(linhas.join(QChar(0x1E)).toUtf8(), QCryptographicHash::Sha256).toHex() +
            " " + QByteArray::number(linhas.size());
    }
    QStringList sequencias;
    {
        db::Cursor r = t.query(QStringLiteral(
            "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (r.next()) sequencias << r[0].toString();
    }
    for (const QString& s : sequencias) {
        db::Cursor r = t.query(QStringLiteral("SELECT GEN_ID(\"%1\", 0) FROM RDB$DATABASE").arg(s));
        if (r.next()) tabelas[QStringLiteral("sequência ") + s] = QByteArray::number(r[0].toInt());
    }
    t.commit();
    return tabelas;
}

// The names of the tables (and sequences) whose content differs.
QStringList diferencas(const std::map<QString, QByteArray>& antes,
                       const std::map<QString, QByteArray>& depois) {
    QStringList nomes;
    for (const auto& [nome, hash] : antes) {
        const auto it = depois.find(nome);
        if (it == depois.end() || it->second != hash) nomes << nome;
    }
    for (const auto& [nome, hash] : depois)
        if (!antes.count(nome)) nomes << nome;
    return nomes;
}

// Every file under the folder, relative to it.
QStringList arquivos(const QString& pasta) {
    QStringList nomes;
    QDirIterator it(pasta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) nomes << QDir(pasta).relativeFilePath(it.next());
    nomes.sort();
    return nomes;
}

// The folders the check may have left behind in the temporary folder.
QStringList pastasDeVerificacao() {
    return QDir(QDir::tempPath()).entryList({QStringLiteral("tcepb-verificacao-*")}, QDir::Dirs);
}

class VerificarTest : public test::CliDemoTest {};

// March of the town hall, every default file of the month (the journal among them, which numbers
// its entries from the database sequence, and the monthly marks after the files), with the demo's
// broken rules; then January, whose run first sets every registry row to be sent again.
TEST_F(VerificarTest, ACheckListsWhatTheRunListsAndChangesNothing) {
    struct Caso {
        const char* nome;
        QString args;
        int codigo;
    };
    const std::vector<Caso> casos{
        {"março", QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT"), 1},
        {"janeiro", QStringLiteral("--config @INI --month 01 --entity 1 --out @OUT"), 1},
    };
    const QStringList pastasAntes = pastasDeVerificacao();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        db::Connection c = database();
        const std::map<QString, QByteArray> antes = fotografia(c);
        ASSERT_GT(antes.size(), 20u);

        EXPECT_EQ(run(caso.args + QStringLiteral(" --check")), caso.codigo) << stderrText.toStdString();
        const QString saidaVerificacao = stdoutText;
        const QByteArray logVerificacao = test::readBytes(logPath());
        EXPECT_TRUE(saidaVerificacao.startsWith(QStringLiteral("Verificação: ")))
            << saidaVerificacao.toStdString();
        EXPECT_TRUE(saidaVerificacao.contains(
            QStringLiteral("Verificação Concluída Com Erro, Clique em Visualizar Erros para Conferir!\n"
                           "Verificação: Nenhum Arquivo Foi Gravado e o Banco de Dados Não Foi Alterado.\n")))
            << saidaVerificacao.toStdString();

        // Nothing in the output folder (not even the copy of the log), nothing left in the
        // temporary folder, not a row or a sequence of the database changed.
        EXPECT_TRUE(arquivos(outDir()).isEmpty()) << arquivos(outDir()).join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(pastasDeVerificacao(), pastasAntes);
        const std::map<QString, QByteArray> depois = fotografia(c);
        EXPECT_TRUE(diferencas(antes, depois).isEmpty())
            << "changed by the check: " << diferencas(antes, depois).join(QLatin1Char(' ')).toStdString();

        // The real run of the same period: the same error log, byte for byte, and the same
        // status lines (but for the folder a real run names); it does change the database, which
        // shows that the comparison above sees what a run writes.
        EXPECT_EQ(run(caso.args), caso.codigo) << stderrText.toStdString();
        const QByteArray logReal = test::readBytes(logPath());
        EXPECT_FALSE(logReal.isEmpty());
        EXPECT_EQ(logVerificacao, logReal);
        const QString tabela = stdoutText.mid(stdoutText.indexOf(QStringLiteral("Arquivos:\n")));
        const QString tabelaVerificacao =
            saidaVerificacao.mid(saidaVerificacao.indexOf(QStringLiteral("Arquivos:\n")));
        QStringList linhasReais = tabela.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
        QStringList linhasVerificacao =
            tabelaVerificacao.section(QStringLiteral("\n\n"), 0, 0).split(QLatin1Char('\n'));
        ASSERT_EQ(linhasReais.size(), linhasVerificacao.size()) << tabelaVerificacao.toStdString();
        EXPECT_GT(linhasReais.size(), 10);
        const QString pasta = QDir::toNativeSeparators(outDir());
        for (qsizetype i = 2; i < linhasReais.size(); ++i) {
            // A real run's line names its file in the folder; a check's names none.
            const QString real = linhasReais[i].section(pasta, 0, 0).trimmed();
            EXPECT_EQ(linhasVerificacao[i].trimmed(), real);
        }
        EXPECT_FALSE(diferencas(depois, fotografia(c)).isEmpty());
        QDir(outDir()).removeRecursively();
    }
}

// A check refused by its own checks is refused as a run is (exit 2), and a check without broken
// rules ends 0 and still keeps nothing.
TEST_F(VerificarTest, ExitCodesAreThoseOfTheRun) {
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --out @OUT --files 12 --check")), 0)
        << stderrText.toStdString();
    EXPECT_TRUE(stdoutText.contains(QStringLiteral("Verificação Concluída Sem Erros!\n")))
        << stdoutText.toStdString();
    EXPECT_TRUE(
        stdoutText.contains(QStringLiteral("101001032019Empenhos.txt  Gerado com Sucesso  6       3,76 Kb")))
        << stdoutText.toStdString();
    EXPECT_FALSE(QDir(outDir()).exists());
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 2 --unit 9 --out @OUT --check")), 2);
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 03 --entity 1 --out @OUT --files 12 --check")), 1);
    EXPECT_FALSE(QDir(outDir()).exists());

    // Ctrl-C while the budget changes of January are written (after the January reset and the
    // first files): exit 4 once that file is done, before the journal; the files done so far are
    // dropped like the rest.
    db::Connection c = database();
    const std::map<QString, QByteArray> antes = fotografia(c);
    const auto durante = [this] {
        return stderrText.contains(QStringLiteral("10. ATUALIZACAO ORCAMENTARIA"));
    };
    EXPECT_EQ(run(QStringLiteral("--config @INI --month 01 --entity 1 --out @OUT --check"), durante), 4);
    EXPECT_FALSE(stderrText.contains(QStringLiteral("DIARIOFINANCEIRO"))) << stderrText.toStdString();
    EXPECT_TRUE(stdoutText.contains(
        QStringLiteral("Verificação Cancelada pelo Usuário!\n"
                       "Verificação: Nenhum Arquivo Foi Gravado e o Banco de Dados Não Foi Alterado.\n")))
        << stdoutText.toStdString();
    EXPECT_FALSE(QDir(outDir()).exists());
    EXPECT_TRUE(diferencas(antes, fotografia(c)).isEmpty());
}

}  // namespace
