// UnidadeOrcamentaria.txt, Programas.txt and Acao.txt on a real database: the records byte for
// byte, every validation with its key, the unit filter of the main entity, and the registry rule
// by month.
#include <QMap>

#include "budget_fixture.h"
#include "common/print_qstring.h"
#include "export/layouts/estrutura.h"
#include "session/db/error.h"

using namespace tcepb;

namespace {

using test::kZeros;
using test::pad;

// The log as ID -> ERRO, for the errors of one tag.
QMap<QString, QString> logOf(const ErrorLog& log, const QString& tipo) {
    QMap<QString, QString> m;
    for (int i = 0; i < log.count(); ++i)
        if (log.record(i).tipo == tipo) m.insert(log.record(i).id, log.record(i).erro);
    return m;
}

class EstruturaTest : public test::BudgetTest {
  protected:
    void SetUp() override {
        BudgetTest::SetUp();
        sql({
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)",
        });
    }
    // A budget unit with a budget in entity 1; `codtce`, `nome`, `cpf`... NULL when null.
    void unit(const char* codlo, const char* nome, const char* codtce, const char* head, const char* cpf,
              const char* act, int month) {
        auto v = [](const char* s) { return s ? db::Value(QString::fromUtf8(s)) : db::Value(db::Null{}); };
        sql(QStringLiteral(
                "INSERT INTO TABUNIDADE (CODLO, NOME, CODTCE, SAGRES_NOME, SAGRES_CPF, SAGRES_ATO, "
                "PODER, DT_INSERIR) VALUES (?, ?, ?, ?, ?, ?, '2', ?)"),
            {v(codlo), v(nome), v(codtce), v(head), v(cpf), v(act), QDate(2019, month, 5)});
        sql(QStringLiteral("INSERT INTO DESORC (CODLO, EMPRESA, VALOR) VALUES (?, 1, 1000)"), {v(codlo)});
    }
    void units() {
        unit("20101", "GABINETE DO PREFEITO", "2 Prefeitura Municipal/Secretarias", "MARIA", "111.222.333-44",
             "1 Lei", 1);
        unit("20501", "FUNDO MUNICIPAL DE SAÚDE", "6 Fundos", "JOSÉ", "222.333.444-55", "2 Decreto", 3);
        unit("20801", "SECRETARIA DE AGRICULTURA", "2 Prefeitura Municipal/Secretarias", "ANTONIO", nullptr,
             "2 Decreto", 3);
        unit("20901", "SECRETARIA DE CULTURA", "", "PEDRO", "333.444.555-66", "2 Decreto", 3);
        unit("20902", "AUTARQUIA DE ÁGUAS", "X Outra", "PAULO", "444.555.666-77", "3 Portaria", 3);
        unit("20903", "SECRETARIA DE\nOBRAS", "2 Prefeitura Municipal/Secretarias", nullptr, "555.666.777-88",
             nullptr, 3);
        unit("20904", nullptr, "2 Prefeitura Municipal/Secretarias", "JOAO", "666.777.888-99", "2 Decreto",
             3);
        unit("", "SEM CODIGO", "1 Câmara Municipal", "ANA", "777.888.999-00", "4 Outros", 3);
        // Registered in March but with no budget: never sent.
        sql(QStringLiteral(
            "INSERT INTO TABUNIDADE (CODLO, NOME, DT_INSERIR) VALUES ('20999', 'SEM ORCAMENTO', "
            "'10.03.2019')"));
    }
};

QString unitRecord(const char* codlo, const char* nome, const char* head, const char* cpf, const char* act,
                   const char* tipo) {
    return QStringLiteral("201001") + QString::fromLatin1(codlo) + pad(nome, 50) + pad(head, 60) +
           QString::fromLatin1(cpf) + QString::fromLatin1(act) + QString::fromLatin1(tipo) +
           QStringLiteral("000000");
}

TEST_F(EstruturaTest, TheMonthsUnitsWithEveryValidationUnderItsKey) {
    units();
    UnidadeOrcamentariaLayout layout(services());
    QStringList expected{
        unitRecord("20501", "FUNDO MUNICIPAL DE SAUDE", "JOSE", "22233344455", "2", "6"),
        unitRecord("20801", "SECRETARIA DE AGRICULTURA", "ANTONIO", "00000000000", "2", "2"),
        unitRecord("20901", "SECRETARIA DE CULTURA", "PEDRO", "33344455566", "2", " "),
        unitRecord("20902", "AUTARQUIA DE AGUAS", "PAULO", "44455566677", "3", "X"),
        // The line feed inside the name is taken out: it would split the record in two.
        unitRecord("20903", "SECRETARIA DEOBRAS", "", "55566677788", " ", "2"),
        unitRecord("20904", "", "JOAO", "66677788899", "2", "2"),
        unitRecord("00000", "SEM CODIGO", "ANA", "77788899900", "4", "1"),
    };
    expected.sort();
    EXPECT_EQ(records(layout), expected);

    // Every error under a key of its own: the unit's code where the court's list has none.
    const QMap<QString, QString> log = logOf(errors, QStringLiteral("UNIDADE ORCAMENTARIA"));
    EXPECT_EQ(log, (QMap<QString, QString>{
                       {"", "CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"},
                       {"(2) (09) (04)", "DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"},
                       {"20801", "CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"},
                       {"20901", "TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO"},
                       // Its act is missing too: the log keeps the first error of a key.
                       {"20903", "NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"},
                   }));
    for (int i = 0; i < errors.count(); ++i) {
        const ErrorRecord& e = errors.record(i);
        EXPECT_EQ(e.seq, 2);
        QString solucao = QStringLiteral(
            "INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS UNIDADES "
            "ORÇAMENTÁRIAS");
        if (e.id.isEmpty())
            solucao = QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA");
        else if (e.id.startsWith(QLatin1Char('(')))
            solucao = QStringLiteral(
                "INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA "
                "DESPESA");
        EXPECT_EQ(e.solucao, solucao) << e.id.toStdString();
    }
}

// A unit whose head has a name and a CPF but no act of appointment (none, blank, or one whose
// first character, the only one sent, is blank): the record goes with a blank act and the log
// names the act under the unit's code. A complete unit beside them logs nothing.
TEST_F(EstruturaTest, AUnitLackingOnlyItsActOfAppointmentIsLogged) {
    unit("20101", "GABINETE DO PREFEITO", "2 Prefeitura Municipal/Secretarias", "MARIA", "111.222.333-44",
         "1 Lei", 3);
    unit("20601", "SECRETARIA DE EDUCACAO", "2 Prefeitura Municipal/Secretarias", "CARLOS", "888.999.000-11",
         nullptr, 3);
    unit("20602", "SECRETARIA DE SAUDE", "2 Prefeitura Municipal/Secretarias", "LUCIA", "999.000.111-22", "",
         3);
    unit("20603", "SECRETARIA DE FINANCAS", "6 Fundos", "RITA", "000.111.222-33", " 2 Decreto", 3);
    UnidadeOrcamentariaLayout layout(services());
    EXPECT_EQ(records(layout),
              (QStringList{
                  unitRecord("20101", "GABINETE DO PREFEITO", "MARIA", "11122233344", "1", "2"),
                  unitRecord("20601", "SECRETARIA DE EDUCACAO", "CARLOS", "88899900011", " ", "2"),
                  unitRecord("20602", "SECRETARIA DE SAUDE", "LUCIA", "99900011122", " ", "2"),
                  unitRecord("20603", "SECRETARIA DE FINANCAS", "RITA", "00011122233", " ", "6"),
              }));
    const QString erro = QStringLiteral("INSTRUCAO NORMATIVA DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO");
    EXPECT_EQ(logOf(errors, QStringLiteral("UNIDADE ORCAMENTARIA")),
              (QMap<QString, QString>{{"20601", erro}, {"20602", erro}, {"20603", erro}}));
    ASSERT_EQ(errors.count(), 3);
    for (int i = 0; i < errors.count(); ++i) {
        EXPECT_EQ(errors.record(i).seq, 2);
        EXPECT_EQ(
            errors.record(i).solucao,
            QStringLiteral("INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS "
                           "UNIDADES ORÇAMENTÁRIAS"));
    }
}

TEST_F(EstruturaTest, TheMainEntitySendsOnlyUnitsOfLegalNatureOneAndTwo) {
    units();
    auto codes = [&] {
        UnidadeOrcamentariaLayout layout(services());
        QStringList c;
        for (const QString& r : records(layout)) c << r.mid(6, 5);
        return c;
    };
    // Another entity, or the consolidated option: every unit with a budget.
    const QStringList all{"00000", "20501", "20801", "20901", "20902", "20903", "20904"};
    EXPECT_EQ(codes(), all);
    params.mainEntity = true;
    params.consolidated = true;
    EXPECT_EQ(codes(), all);
    // The main entity: the units of type 1 and 2; a blank court code or one beginning with a letter
    // is left out, not a failure of the whole query.
    params.consolidated = false;
    EXPECT_EQ(codes(), (QStringList{"00000", "20801", "20903", "20904"}));

    // Compared with numbers, as the suite writes it, those two codes make the database refuse it.
    UnidadeOrcamentariaLayout layout(services());
    QString numeric = layout.query(params);
    ASSERT_TRUE(numeric.contains(QStringLiteral("IN ('1','2')")));
    numeric.replace(QStringLiteral("IN ('1','2')"), QStringLiteral("IN (1,2)"));
    db::Transaction t = conn.begin({.readOnly = true});
    EXPECT_THROW(
        {
            db::Cursor c = t.query(numeric);
            while (c.next()) {
            }
        },
        db::Error);
}

TEST_F(EstruturaTest, RegistryRuleByMonth) {
    units();
    sql({
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0001', 'GESTAO', 9, "
        "'02.01.2019')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2001', 'MANUTENCAO', '2', "
        "'02.01.2019')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('1004', 'AMBULANCIA', '1', "
        "'31.03.2019')",
    });
    UnidadeOrcamentariaLayout unidades(services());
    ProgramasLayout programas(services());
    AcaoLayout acoes(services());
    // January (the budget or January itself) sends the whole registry, whenever registered.
    month(1);
    EXPECT_EQ(records(unidades).size(), 8);
    EXPECT_EQ(records(programas).size(), 1);
    EXPECT_EQ(records(acoes).size(), 2);
    // March: only what was registered in March, up to its last day.
    month(3);
    EXPECT_EQ(records(unidades).size(), 7);
    EXPECT_EQ(records(programas).size(), 0);
    EXPECT_EQ(records(acoes),
              QStringList{QStringLiteral("2010011004AMBULANCIA") + QString(60, QLatin1Char(' ')) +
                          QStringLiteral("1") + QString(200, QLatin1Char(' ')) + QStringLiteral("000000")});
    // February registered nothing: three empty files, state "3".
    month(2);
    int picture = -1;
    for (Layout* layout : std::initializer_list<Layout*>{&unidades, &programas, &acoes}) {
        EXPECT_TRUE(generate(*layout, &picture).isEmpty());
        EXPECT_EQ(picture, 3);
        EXPECT_TRUE(fileExists(*layout));
    }
}

TEST_F(EstruturaTest, ProgrammesTheirNamesObjectivesAndGoals) {
    const QString name80 = QString(40, QLatin1Char('A')) + QString(40, QLatin1Char('B'));
    sql(QStringLiteral("INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES "
                       "('0002', ?, NULL, '04.03.2019')"),
        {name80});
    sql({
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0001', 'Gestão "
        "Administrativa', 9, '04.03.2019')",
        "INSERT INTO PPATABPROGRAMAS (PROGRAMA, OBJETIVOS) VALUES ('0001', 'Manter os serviços.\r\nValorizar "
        "as pessoas.')",
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0003', NULL, NULL, "
        "'04.03.2019')",
        "INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJ_MILENIO, DT_INSERIR) VALUES ('0004', '', 5, "
        "'04.03.2019')",
    });
    ProgramasLayout layout(services());
    const QString zeros = QStringLiteral("000000");
    QStringList expected{
        QStringLiteral("2010010001") + pad("GESTAO ADMINISTRATIVA", 70) +
            pad("MANTER OS SERVICOS.VALORIZAR AS PESSOAS.", 150) + QStringLiteral("09") + zeros,
        // 80 characters: the first 69 and a blank; no objectives in the plan; no goal.
        QStringLiteral("2010010002") + name80.left(69) + QLatin1Char(' ') + pad("NADA INFORMADO", 150) +
            QStringLiteral("00") + zeros,
        QStringLiteral("2010010003") + pad("", 70) + pad("NADA INFORMADO", 150) + QStringLiteral("00") +
            zeros,
        QStringLiteral("2010010004") + pad("", 70) + pad("NADA INFORMADO", 150) + QStringLiteral("05") +
            zeros,
    };
    EXPECT_EQ(records(layout), expected);
    // Keyed by the name (the log keeps 60 characters of a key); a programme without a name by its
    // code, so that one does not hide another.
    EXPECT_EQ(logOf(errors, QStringLiteral("PROGRAMAS")),
              (QMap<QString, QString>{{name80.left(60), "OBJETIVO DO MILÊNIO INVALIDO"},
                                      {"0003", "DENOMINACAO DO PROGRAMA INVALIDO"},
                                      {"0004", "DENOMINACAO DO PROGRAMA INVALIDO"}}));
    for (int i = 0; i < errors.count(); ++i) {
        EXPECT_EQ(errors.record(i).seq, 3);
        EXPECT_EQ(errors.record(i).solucao,
                  errors.record(i).id == name80.left(60)
                      ? QStringLiteral("INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO "
                                       "OBEJETIVO DO MILÊNIO / PROGRAMAS DO PPA\"")
                      : QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
    }
}

TEST_F(EstruturaTest, ActionsTheirTypeAndTexts) {
    sql({
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR) VALUES ('1004', "
        "'Aquisição de ambulância', '1', 'VEÍCULO\nADQUIRIDO', 'UNIDADE', '05.03.2019')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR) VALUES ('0001', "
        "'Amortização', '3', NULL, 'PARCELA', '05.03.2019')",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, INDICADOR, UNIDADE, DT_INSERIR) VALUES ('2001', "
        "NULL, NULL, 'SESSOES', 'UNIDADE', '05.03.2019')",
    });
    AcaoLayout layout(services());
    const QString zeros = QStringLiteral("000000");
    QStringList expected{
        QStringLiteral("2010010001") + pad("AMORTIZACAO", 70) + QStringLiteral("0") + pad("", 150) +
            pad("PARCELA", 50) + zeros,
        QStringLiteral("2010011004") + pad("AQUISICAO DE AMBULANCIA", 70) + QStringLiteral("1") +
            pad("VEICULOADQUIRIDO", 150) + pad("UNIDADE", 50) + zeros,
        QStringLiteral("2010012001") + pad("", 70) + QStringLiteral("0") + pad("SESSOES", 150) +
            pad("UNIDADE", 50) + zeros,
    };
    EXPECT_EQ(records(layout), expected);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.record(0).seq, 4);
    EXPECT_EQ(errors.record(0).tipo, QStringLiteral("ACAO"));
    EXPECT_EQ(errors.record(0).id, QStringLiteral("2001"));
    EXPECT_EQ(errors.record(0).erro, QStringLiteral("DENOMINACAO DA ACAO INVALIDA"));
    EXPECT_EQ(
        errors.record(0).solucao,
        QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, ATIVIDADE"));

    // The whole frame: the record is still written, the file is then removed (state "0").
    int picture = -1;
    EXPECT_TRUE(generate(layout, &picture).isEmpty());
    EXPECT_EQ(picture, 0);
    EXPECT_EQ(status.lines().back().lines, QStringLiteral("3"));
    EXPECT_FALSE(fileExists(layout));
}

TEST_F(EstruturaTest, FieldOneIsTheCourtCodeOfEntityZeroCutToSix) {
    sql({
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (0, 'MUNICIPIO', 3010019, 1)",
        "INSERT INTO TABPROJATIV (PROJATIV, NOME, TIPO, DT_INSERIR) VALUES ('2001', 'MANUTENCAO', '2', "
        "'05.03.2019')",
    });
    AcaoLayout layout(services());
    const QStringList r = records(layout);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].left(10), QStringLiteral("3010012001"));
    EXPECT_EQ(r[0].size(), 287);
    EXPECT_EQ(errors.count(), 0);
}

}  // namespace
