// Real refusals of the database reach the user as the messages of their table rows: a unique-key
// violation, a foreign-key violation, a missing table or column, a lock conflict and a dropped
// connection, through the application-wide handler and through TrataErros.
#include <gtest/gtest.h>

#include <functional>

#include "common/print_qstring.h"
#include "session/db/error.h"
#include "session/db/statement.h"
#include "session/reconexao.h"
#include "session/tdm.h"
#include "session/traduzerro.h"
#include "session/trataerros.h"
#include "support/testdb.h"

using namespace tcepb;

namespace {

db::Error erroDe(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::Error& e) {
        return e;
    }
    ADD_FAILURE() << "the database accepted it";
    return db::Error(QString());
}

class ErrosFirebirdTest : public ::testing::Test {
  protected:
    void SetUp() override {
        c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
        c.execute(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2019', 'Teste', 'PB', 1)"));
        c.execute(QStringLiteral("INSERT INTO DESCON (CONTA, EMPRESA) VALUES ('C1', 1)"));
        c.execute(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('C1', 1)"));
    }
    // The single box of an answer.
    static CaixaMensagem caixa(const RespostaErro& r) {
        EXPECT_EQ(r.caixas.size(), 1u);
        return r.caixas.empty() ? CaixaMensagem{} : r.caixas.front();
    }

    test::TestInstallation inst;
    db::Connection c = inst.openAccounting();
};

}  // namespace

TEST_F(ErrosFirebirdTest, PrimaryKeyViolation) {
    const db::Error e =
        erroDe([&] { c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'X')")); });
    EXPECT_EQ(TipoDoErro(e), TipoErro::Firebird) << e.message().toStdString();
    EXPECT_EQ(caixa(TraduzErro(e)).texto,
              QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    const ResultadoTrataErros t = TrataErros(e.message(), inst.zeltIni());
    ASSERT_EQ(t.caixas.size(), 1u) << e.message().toStdString();
    EXPECT_EQ(t.caixas[0],
              (CaixaMensagem{QStringLiteral("Erro"),
                             QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já "
                                            "Existe...\r\rA Operação será cancelada.\r") +
                                 MaiusculasAscii(e.message()),
                             IconeMensagem::Erro}));
    EXPECT_TRUE(t.especifica);
}

TEST_F(ErrosFirebirdTest, UniqueConstraintViolationWithoutPkGetsTheGenericMessage) {
    const db::Error e = erroDe(
        [&] { c.execute(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, CONTAD) VALUES ('C1', 1)")); });
    EXPECT_TRUE(e.message().contains(QLatin1String("UNQ1_DESCON_DETALHE"))) << e.message().toStdString();
    EXPECT_EQ(caixa(TraduzErro(e)).texto,
              QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"));
    const ResultadoTrataErros t = TrataErros(e.message(), inst.zeltIni());
    ASSERT_EQ(t.caixas.size(), 1u);
    EXPECT_EQ(t.caixas[0].texto, QStringLiteral("Ocorreram Problemas...\r") + e.message());
    EXPECT_FALSE(t.especifica);
}

TEST_F(ErrosFirebirdTest, ForeignKeyViolation) {
    const db::Error e = erroDe([&] { c.execute(QStringLiteral("DELETE FROM DESCON WHERE CONTA = 'C1'")); });
    EXPECT_EQ(caixa(TraduzErro(e)).texto,
              QStringLiteral(
                  "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não "
                  "foram excluídos"));
    const ResultadoTrataErros t = TrataErros(e.message(), inst.zeltIni());
    ASSERT_EQ(t.caixas.size(), 1u) << e.message().toStdString();
    EXPECT_EQ(t.caixas[0].texto,
              QStringLiteral(
                  "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar "
                  "ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:\r"
                  "FK_DESCON_DETALHE_DESCON\""));
    EXPECT_EQ(t.caixas[0].icone, IconeMensagem::Erro);
}

TEST_F(ErrosFirebirdTest, MissingTableAndColumn) {
    db::Transaction t = c.begin();
    const db::Error tabela = erroDe([&] { t.query(QStringLiteral("SELECT * FROM TCEPB_INEXISTENTE")); });
    EXPECT_EQ(TipoDoErro(tabela), TipoErro::Outro);
    const CaixaMensagem ct = caixa(TraduzErro(tabela));
    EXPECT_EQ(ct.titulo, QStringLiteral("ERRO DE ESTRUTURA"));
    EXPECT_TRUE(ct.texto.startsWith(
        QStringLiteral("A Tabela \"TCEPB_INEXISTENTE\" não foi encontrada no banco de dados !! \r")))
        << ct.texto.toStdString();

    const db::Error coluna = erroDe([&] { t.query(QStringLiteral("SELECT D.COLUNA_NOVA FROM DESDIS D")); });
    const CaixaMensagem cc = caixa(TraduzErro(coluna));
    EXPECT_TRUE(
        cc.texto.startsWith(QStringLiteral("O Campo \"D.COLUNA_NOVA\" não foi encontrado na tabela !! \r")))
        << cc.texto.toStdString();
    const ResultadoTrataErros tc = TrataErros(coluna.message(), inst.zeltIni());
    ASSERT_EQ(tc.caixas.size(), 1u);
    EXPECT_TRUE(tc.caixas[0].texto.startsWith(
        QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados")));
    EXPECT_TRUE(tc.caixas[0].texto.endsWith(MaiusculasAscii(coluna.message())));
}

TEST_F(ErrosFirebirdTest, LockConflictIsAnUpdateConflictAndADeadlockEndsTheProgram) {
    db::Connection outra = inst.openAccounting();
    db::Transaction dono = outra.begin();
    dono.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'A' WHERE EMPRESA = 1"));
    db::Transaction t = c.begin({.wait = false});
    const db::Error e =
        erroDe([&] { t.execute(QStringLiteral("UPDATE TABEMPRESA SET NOME = 'B' WHERE EMPRESA = 1")); });
    EXPECT_EQ(
        caixa(TraduzErro(e)).texto,
        QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                       "atualizado por outro Usuário"))
        << e.message().toStdString();
    const ResultadoTrataErros r = TrataErros(e.message(), inst.zeltIni());
    ASSERT_EQ(r.caixas.size(), 1u);
    EXPECT_EQ(r.caixas[0].icone, IconeMensagem::Aviso);
    EXPECT_TRUE(
        r.caixas[0].texto.startsWith(QStringLiteral("Ocorreram Problemas e o sistema será finalizado!")));
    EXPECT_TRUE(r.finalizar);
}

TEST_F(ErrosFirebirdTest, ADroppedConnectionIsReopened) {
    Tdm dm(inst.zeltIni());
    // Another attachment of the same user ends the session's attachment.
    db::Transaction t = c.begin();
    t.execute(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
    t.commit();
    const db::Error e = erroDe([&] { dm.cdsAux(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA")); });
    EXPECT_TRUE(ConexaoPerdida(e)) << e.message().toStdString();
    const RespostaErro r = TraduzErro(e);
    EXPECT_TRUE(r.reconectar);
    EXPECT_EQ(caixa(r).texto, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + e.message());

    int flag = 0;
    ReconectaSessao(dm, flag);
    EXPECT_EQ(flag, kFlagReabrindoConexao);
    EXPECT_EQ(dm.cdsAux(QStringLiteral("SELECT COUNT(*) AS N FROM TABEMPRESA")).text(0, 0),
              QStringLiteral("1"));
}
