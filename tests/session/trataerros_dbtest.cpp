// The messages of a save refused by the database, rule by rule; two rules read the database
// through temporary connections.
#include <gtest/gtest.h>

#include <QFile>

#include "common/print_qstring.h"
#include "session/trataerros.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

const QString kDescontos = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table \"DESCON_DETALHE\"\n"
    "-At trigger 'TR_RECEIT_DESCON_DETALHE'\n-At trigger 'TR_DESCSUB'\n-At trigger 'TR_SUBORD'");
const QString kBloqueio =
    QStringLiteral("exception 7\n-E_BLOQUEIO\n-Operação não permitida, banco de dados bloqueado!");

class TrataErrosTest : public ::testing::Test {
  protected:
    void SetUp() override {
        c.execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST, BLOQBANCO, BLOQNOME, BLOQMSG) "
                           "VALUES ('2019', 'Teste', 'PB', 'N', 'JOÃO', 'Fechamento do mês')"));
    }
    void parametro(const QString& nome, const QString& valor) {
        c.execute(
            QStringLiteral("INSERT INTO CONFIG_ZELT (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', ?, ?)"),
            {nome, valor});
    }
    ResultadoTrataErros trata(const QString& mensagem) { return TrataErros(mensagem, inst.zeltIni()); }
    static QStringList textos(const ResultadoTrataErros& r) {
        QStringList t;
        for (const CaixaMensagem& c : r.caixas) t << c.texto;
        return t;
    }

    test::TestInstallation inst;
    db::Connection c = inst.openAccounting();
};

}  // namespace

TEST_F(TrataErrosTest, ForeignAndPrimaryKeyInOneMessageShowTwoBoxesForeignFirst) {
    const QString m = QStringLiteral("violation of FOREIGN KEY constraint \"FK_X\" on table \"PK_Y\"");
    const ResultadoTrataErros r = trata(m);
    ASSERT_EQ(r.caixas.size(), 2u);
    EXPECT_EQ(r.caixas[0],
              (CaixaMensagem{QStringLiteral("Erro"),
                             QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que "
                                            "você está tentando alterar ou excluir...\rA Operação será "
                                            "cancelada.\r\r Erro de chave estrangeira:\rFK_X\""),
                             IconeMensagem::Erro}));
    EXPECT_EQ(r.caixas[1].texto,
              QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                             "Operação será cancelada.\r") +
                  m.toUpper());
    EXPECT_TRUE(r.especifica);
    EXPECT_FALSE(r.finalizar);
}

TEST_F(TrataErrosTest, RulesWithoutTheDatabase) {
    struct Caso {
        QString mensagem;
        QStringList textos;
    };
    const Caso casos[] = {
        {"exception 3\n-VALOR_MENOR_ANULADO\n-valor \"menor\" que o anulado",
         {"Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
          "existir uma "
          "anulação! \rA Operação será cancelada.\r\r Checagem:\rVALOR_MENOR_ANULADO\n-valor \""}},
        {"Field 'NOME' must have a value",
         {"Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"}},
        {"attempt to store duplicate value (visible to active transactions) in unique index \"IDX_A\"",
         {"Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
          "cancelada.\rATTEMPT TO "
          "STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE INDEX \"IDX_A\""}},
        {"disco cheio", {"Ocorreram Problemas...\rdisco cheio"}},
    };
    for (const Caso& c : casos) {
        const ResultadoTrataErros r = trata(c.mensagem);
        EXPECT_EQ(textos(r), c.textos) << c.mensagem.toStdString();
        for (const CaixaMensagem& cx : r.caixas) {
            EXPECT_EQ(cx.titulo, QStringLiteral("Erro"));
            EXPECT_EQ(cx.icone, IconeMensagem::Erro);
        }
    }
}

TEST_F(TrataErrosTest, DescontosDePagamentoRuleReadsTheSuitesParameters) {
    // Neither parameter "N": the rule says nothing, and the unique key is not a primary one.
    parametro(QStringLiteral("RECEITA_DETALHE"), QStringLiteral("S"));
    ResultadoTrataErros r = trata(kDescontos);
    EXPECT_EQ(textos(r), QStringList{QStringLiteral("Ocorreram Problemas...\r") + kDescontos});
    EXPECT_FALSE(r.especifica);

    parametro(QStringLiteral("CTA_PAG_DESCO"), QStringLiteral(" N "));
    r = trata(kDescontos);
    ASSERT_EQ(r.caixas.size(), 1u);
    EXPECT_EQ(r.caixas[0].icone, IconeMensagem::Aviso);
    EXPECT_EQ(r.caixas[0].texto,
              QStringLiteral(
                  "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme "
                  "parametrizado, o sistema está controlando o saldo financeiro do desconto pelo "
                  "Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da Conta Corrente "
                  "igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação ocorre independente "
                  "do Detalhamento da Conta Corrente possuir data de encerramento. \r\rDescrição do "
                  "problema: \r") +
                  kDescontos);
    EXPECT_TRUE(r.especifica);
}

TEST_F(TrataErrosTest, LockRuleNamesWhoLockedTheDatabase) {
    ResultadoTrataErros r = trata(kBloqueio);
    EXPECT_EQ(textos(r), QStringList{kBloqueio});  // not locked: the message alone

    c.execute(QStringLiteral("UPDATE CADCLI SET BLOQBANCO = 'S'"));
    r = trata(kBloqueio);
    EXPECT_EQ(textos(r),
              QStringList{QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado "
                                         "para manutenção!\r\rA Operação será cancelada.\r\rUsuário "
                                         "responsável pelo bloqueio: JOÃO\rMensagem do usuário: Fechamento "
                                         "do mês\r\rErro:") +
                          kBloqueio});
    EXPECT_TRUE(r.especifica);
    // The test of the rule keeps the accented letters as they are: "OPERAÇÃO" in capitals is not it.
    EXPECT_EQ(textos(trata(QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))),
              QStringList{QStringLiteral(
                  "Ocorreram Problemas...\rOPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!")});
    EXPECT_EQ(trata(QStringLiteral("Falha catastrófica")).caixas.size(), 1u);
}

TEST_F(TrataErrosTest, ATemporaryConnectionThatFailsEndsInTheGenericMessage) {
    c.close();
    ASSERT_TRUE(QFile::remove(inst.accountingPath()));
    const QString m = QStringLiteral("FK_A \"x\" ") + kBloqueio;
    const ResultadoTrataErros r = trata(m);
    ASSERT_EQ(r.caixas.size(), 2u);
    EXPECT_TRUE(r.caixas[0].texto.contains(QLatin1String("Erro de chave estrangeira:\rFK_A \"")));
    EXPECT_EQ(r.caixas[1].texto, QStringLiteral("Ocorreram Problemas...\r") + m);
}
