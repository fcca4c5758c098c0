// "tcepb-cli authorisers --replicate" end to end on the demo installation: one authoriser for
// every entity, a refused CPF (exit 2, nothing written), a CPF already registered for an entity
// (exit 3, its message, nothing written) and the arguments it refuses.
#include <gtest/gtest.h>

#include <QProcess>

#include "registries/cli_authorisers.h"
#include "session/db/statement.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

class AuthorisersCliTest : public test::CliDemoTest {
  protected:
    // Runs the command in process. It clears both captured texts, replaces "@INI" inside each
    // argument with the demo configuration path, and returns the exit code. The output lands in
    // stdoutText and stderrText.
    int authorisers(const QStringList& args) {
        stdoutText.clear();
        stderrText.clear();
        QTextStream out(&stdoutText);
        QTextStream err(&stderrText);
        QStringList a = args;
        a.replaceInStrings(QStringLiteral("@INI"), zeltIni());
        return cli::runAuthorisers(a, out, err);
    }
    // Reads the first column of the first row through a read-only transaction on a new connection.
    // It returns an empty string when the query yields no row.
    QString value(const QString& sql) const {
        db::Connection c = database();
        db::Transaction t = c.begin({.readOnly = true});
        QString v;
        {
            db::Cursor cur = t.query(sql);
            if (cur.next()) v = cur[0].toString();
        }
        t.commit();
        return v;
    }
};

TEST_F(AuthorisersCliTest, OneAuthoriserForEveryEntityOrNone) {
    const QString entidades = value(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    // base ends with "--cpf", so each case appends only the CPF. The name sits at index 4, which
    // later cases overwrite.
    const QStringList base{QStringLiteral("--replicate"), QStringLiteral("--config"),
                           QStringLiteral("@INI"),        QStringLiteral("--name"),
                           QStringLiteral("ANA PAULA"),   QStringLiteral("--from"),
                           QStringLiteral("01/01/2019"),  QStringLiteral("--to"),
                           QStringLiteral("31/12/2019"),  QStringLiteral("--cpf")};
    // Exit 0 with one success line, and every entity gets a row with the name and the dates in ISO
    // form.
    EXPECT_EQ(authorisers(base + QStringList{QStringLiteral("52998224725")}), 0) << stderrText.toStdString();
    EXPECT_EQ(stdoutText, QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!\n"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE CODIGO = '52998224725' AND "
                                   "NOME = 'ANA PAULA' AND DTPRESTACAO = '2019-01-01' AND DTPRESTACAO_FIM = "
                                   "'2019-12-31'")),
              entidades);

    // Again: every entity has it already; the first refusal undoes everything.
    const QString antes = value(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR"));
    // The second run meets duplicates and exits with 3 and a database error. The total is
    // unchanged, so the rows written before the refusal were undone.
    EXPECT_EQ(authorisers(base + QStringList{QStringLiteral("52998224725")}), 3);
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("Erro na Base de Dados: "))) << stderrText.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), antes);

    struct Caso {
        const char* cpf;
        const char* mensagem;
    };
    // Ten digits, a wrong check digit, and the formatted CPF with dots and dash: each exits with 2
    // and gives the form's message. Punctuation is not stripped.
    for (const Caso& c : {Caso{"5299822472", "CPF incorreto. Verifique!"},
                          Caso{"52998224724", "CPF inválido!"}, Caso{"529.982.247-25", "CPF inválido!"}}) {
        EXPECT_EQ(authorisers(base + QStringList{QString::fromLatin1(c.cpf)}), 2) << c.cpf;
        EXPECT_EQ(stderrText, QString::fromUtf8(c.mensagem) + u'\n') << c.cpf;
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), antes);
    QStringList semNome = base + QStringList{QStringLiteral("22222222222")};
    // A name of blanks counts as missing: exit 2, followed by the usage text.
    semNome[4] = QStringLiteral("  ");
    EXPECT_EQ(authorisers(semNome), 2);
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("--name requer um valor.\nuso:\n")))
        << stderrText.toStdString();

    // A name the database's code page cannot keep would be stored with "?" in place of each
    // character; one longer than the column would be cut by nobody and refused by the database.
    struct Nome {
        QString nome;
        QString mensagem;
    };
    // 101 characters, one more than the limit of 100 the message names.
    const QString comprido = QString(101, QLatin1Char('A'));
    // Characters outside the code page are each listed in quotes, and a tab is named by its U+
    // code. A name that is too long reports its length. Every case exits with 2 and writes one
    // line.
    for (const Nome& n :
         {Nome{QStringLiteral("王小明"),
               QStringLiteral("O campo \"Nome do Ordenador\" contém caracteres que não "
                              "podem ser gravados: \"王\", \"小\", \"明\".")},
          Nome{QStringLiteral("JOSÉ 😀 SILVA"),
               QStringLiteral("O campo \"Nome do Ordenador\" contém caracteres "
                              "que não podem ser gravados: \"😀\".")},
          Nome{QStringLiteral("JOSÉ\tSILVA"),
               QStringLiteral("O campo \"Nome do Ordenador\" contém caracteres "
                              "que não podem ser gravados: U+0009.")},
          Nome{comprido, QStringLiteral("O campo \"Nome do Ordenador\" admite até 100 caracteres; o nome "
                                        "informado tem 101.")}}) {
        QStringList args = base + QStringList{QStringLiteral("22222222222")};
        args[4] = n.nome;
        EXPECT_EQ(authorisers(args), 2) << n.nome.toStdString();
        EXPECT_EQ(stderrText, n.mensagem + u'\n');
    }
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR")), antes);
    // Every letter of Portuguese and the code page's own signs are kept as typed.
    QStringList acentos = base + QStringList{QStringLiteral("22222222222")};
    // Accented letters, the typographic apostrophe and the en dash must survive. One stored row is
    // read back and compared with the typed text.
    acentos[4] = QStringLiteral("JOÃO D’ÁVILA ÇÉÜ – Ñ");
    EXPECT_EQ(authorisers(acentos), 0) << stderrText.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE CODIGO = '22222222222'")),
              entidades);
    EXPECT_EQ(value(QStringLiteral("SELECT FIRST 1 NOME FROM TCEPB_ORDENADOR WHERE CODIGO = '22222222222'")),
              acentos[4]);
}

TEST_F(AuthorisersCliTest, BadArgumentsAndTheProgramItself) {
    EXPECT_EQ(authorisers({QStringLiteral("--cpf"), QStringLiteral("52998224725")}), 2);
    // Without --replicate, the message is followed by the usage text.
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("Informe a operação: --replicate.\nuso:\n")));
    EXPECT_EQ(
        authorisers({QStringLiteral("--replicate"), QStringLiteral("--cpf"), QStringLiteral("52998224725")}),
        2);
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("Informe --cpf, --name, --from e --to.")));
    EXPECT_EQ(
        authorisers({QStringLiteral("--replicate"), QStringLiteral("--from"), QStringLiteral("31/02/2019")}),
        2);
    // 31/02/2019 is refused as a date even though --cpf, --name and --to are missing, so dates are
    // parsed before completeness is checked.
    EXPECT_TRUE(stderrText.startsWith(QStringLiteral("--from: data inválida")));

    // Runs the built program from TCEPB_CLI as a separate process, with "authorisers" as its first
    // argument, and waits up to 120 seconds. It must write one row per entity, like the in-process
    // call.
    QProcess p;
    p.start(QStringLiteral(TCEPB_CLI),
            {QStringLiteral("authorisers"), QStringLiteral("--replicate"), QStringLiteral("--config"),
             zeltIni(), QStringLiteral("--cpf"), QStringLiteral("11144477735"), QStringLiteral("--name"),
             QStringLiteral("CARLOS"), QStringLiteral("--from"), QStringLiteral("01/03/2019"),
             QStringLiteral("--to"), QStringLiteral("31/03/2019")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()),
              QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!\n"));
    EXPECT_EQ(value(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE CODIGO = '11144477735'")),
              value(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")));
}

}  // namespace
