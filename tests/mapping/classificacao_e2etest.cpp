// tcepb-cli classify-categories on the demo installation.
#include <gtest/gtest.h>

#include <QFile>
#include <QTextStream>

#include "mapping/cli_classificacao.h"
#include "session/courttables.h"
#include "support/demo_copia.h"

using namespace tcepb;

namespace {

// What one call of the command leaves behind: its exit status and all it wrote to each stream,
// captured in strings and not on the console.
struct Saida {
    int status;
    QString out;
    QString err;
};

// Runs the command in-process with both streams writing into the returned strings; the status
// starts at 0 and is then replaced by what the command returns.
Saida roda(const QStringList& args) {
    Saida s{0, {}, {}};
    QTextStream out(&s.out);
    QTextStream err(&s.err);
    s.status = cli::runClassifyCategories(args, out, err);
    return s;
}

// Every category with its court code, or '-' when the code is null, in one string ordered by
// category, so two calls compare equal only when no code changed.
QString codigos(const test::DemoCopia& demo) {
    return demo.valor(
        QStringLiteral("SELECT LIST(CATEC || '=' || COALESCE(COD_TCE, '-'), ';') FROM "
                       "(SELECT CATEC, COD_TCE FROM TABCATEC ORDER BY CATEC)"));
}

// The demo has one category without a code. The first run maps it to the same code and prints it
// as category, tab, old code ('-'), tab, new code, before the two closing lines. The second run
// finds nothing left to map, prints only the closing lines and changes no code.
TEST(ClassifyCategories, MapsTheUnmappedCategoryAndASecondRunChangesNothing) {
    test::DemoCopia demo;
    ASSERT_EQ(demo.valor(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.39.57'")),
              QStringLiteral("<null>"));
    const Saida primeira = roda({QStringLiteral("--config"), demo.zeltIni()});
    EXPECT_EQ(primeira.status, 0) << primeira.err.toStdString();
    EXPECT_EQ(primeira.out, QStringLiteral("3.3.90.39.57\t-\t3.3.90.39.57\n"
                                           "Relacionamento Automático Concluído com Sucesso!\n"
                                           "Arquivos alterados com sucesso!\n"));
    EXPECT_EQ(demo.valor(QStringLiteral("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.39.57'")),
              QStringLiteral("3.3.90.39.57"));
    const QString depois = codigos(demo);

    const Saida segunda = roda({QStringLiteral("--config"), demo.zeltIni()});
    EXPECT_EQ(segunda.status, 0);
    EXPECT_EQ(segunda.out, QStringLiteral("Relacionamento Automático Concluído com Sucesso!\n"
                                          "Arquivos alterados com sucesso!\n"));
    EXPECT_EQ(codigos(demo), depois);
}

// Exit 2 for an unknown option or a --config with no value; exit 3 for a ZELT.INI that does not
// exist, for a write the database refuses and for a missing court table.
TEST(ClassifyCategories, BadArgumentsMissingTableAndDatabaseErrors) {
    test::DemoCopia demo;
    EXPECT_EQ(roda({QStringLiteral("--month"), QStringLiteral("3")}).status, 2);
    EXPECT_EQ(roda({QStringLiteral("--config")}).status, 2);

    const Saida semBanco = roda({QStringLiteral("--config"), demo.raiz() + QStringLiteral("/NAO/ZELT.INI")});
    EXPECT_EQ(semBanco.status, 3);
    EXPECT_FALSE(semBanco.err.isEmpty());

    // A check constraint forbidding the very code the run would write makes its update fail, so
    // the run must end with 3, print no success line and leave every code as it was.
    demo.executa(
        QStringLiteral("ALTER TABLE TABCATEC ADD CONSTRAINT CHK_TESTE CHECK (COD_TCE <> '3.3.90.39.57')"));
    const QString antes = codigos(demo);
    const Saida recusada = roda({QStringLiteral("--config"), demo.zeltIni()});
    EXPECT_EQ(recusada.status, 3);
    EXPECT_FALSE(recusada.out.contains(QStringLiteral("Arquivos alterados com sucesso!")));
    EXPECT_EQ(codigos(demo), antes) << "nothing written";

    // Only the copy loses the sub-element table; the error text must name that file.
    QFile::remove(demo.tabelas() + courttables::kSubElementos);
    const Saida semTabela = roda({QStringLiteral("--config"), demo.zeltIni()});
    EXPECT_EQ(semTabela.status, 3);
    EXPECT_TRUE(semTabela.err.contains(courttables::kSubElementos));
}

}  // namespace
