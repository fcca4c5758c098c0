// The messages of the application-wide error handler: kinds, the Firebird code table, the
// data-access table and the other-errors table.
#include "session/traduzerro.h"

#include <gtest/gtest.h>

#include "common/conversionerror.h"
#include "common/print_qstring.h"
#include "session/connections.h"
#include "session/dataseterror.h"
#include "session/db/error.h"
#include "session/trataerrofirebird.h"

using namespace tcepb;

namespace {

const QString kAtualizacao = QStringLiteral(
    "Atualize a estrutura dos arquivos!!!\rComo: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da "
    "Base de "
    "Dados\" !!!\r\r");

// The single box of an answer (fails the test when there is not exactly one).
CaixaMensagem caixa(const RespostaErro& r) {
    EXPECT_EQ(r.caixas.size(), 1u);
    return r.caixas.empty() ? CaixaMensagem{} : r.caixas.front();
}

}  // namespace

TEST(TrataErroFirebird, EveryCodeOfTheTableAndNothingForOthers) {
    struct Caso {
        std::intptr_t codigo;
        QString texto;
    };
    const QString fb = QStringLiteral("<fb>");
    const Caso casos[] = {
        {335544346, "Tabelas de Sistema Corrompidas"},
        {335544363, "Operação inválida. Transação inválida ou Nula. Reinicie o Computador "},
        {335544375,
         "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
         "instalado\r"
         "(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está "
         "sendo ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE "
         "SERVER está ativo"},
        {335544402, "Internal ERROR. <fb>"},
        {335544415, "Internal ERROR. <fb>"},
        {335544451,
         "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado "
         "por outro Usuário"},
        {335544466,
         "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
         "excluídos"},
        {335544472, "Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador<fb>"},
        {335544517, "Exceção encontrata no banco de dados. <fb>"},
        {335544531, "Voce não pode entrar com um Registro NULO."},
        {335544665, "Chave Primária já existente. Regitro não pode ser duplicado"},
        {335544676, "Falta de Memória no Servidor Interbase"},
        {335544706, "O Nome do Servidor não foi Encontrado <fb>"},
        {335544721, "O servidor de rede selecionado no SetupServer não foi encontrado <fb>"},
        {335544722, "Erro na Conexão de Rede Local <fb>"},
        {335544726, "Erro Lendo dados da Conexão. Contate o Adminstrador da Rede"},
        {335544741,
         "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na "
         "\rlocalidade selecionada ou tente mais tarde."},
        {335544751, "O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido"},
        {335544753, "Usuário Já Existente no Interbase"},
        {335544754, "Erro Adicionando Usuário"},
        {335544755, "Erro Modificando dados do Usuário"},
        {335544756, "Erro deletando Usuário do Servidor Interbase"},
        {335544321, "Expressão numérica inválida ou string truncada. Contate Suporte"},
        {335544324, "Endereço inválido para o Banco de dados. Conexão não está Ativa<fb>"},
    };
    for (const Caso& c : casos) {
        const auto r = TrataErroFirebird(c.codigo, fb);
        ASSERT_TRUE(r) << c.codigo;
        EXPECT_EQ(r->texto, c.texto) << c.codigo;
        EXPECT_EQ(r->titulo, QStringLiteral("Atenção"));
        EXPECT_EQ(r->icone, IconeMensagem::Informacao);
    }
    const auto corrupcao = TrataErroFirebird(335544404, fb);
    ASSERT_TRUE(corrupcao);
    EXPECT_TRUE(corrupcao->texto.startsWith(QStringLiteral("Foi detecado corrupção no Banco de Dados.")));
    EXPECT_FALSE(TrataErroFirebird(335544580, fb));  // Table unknown: not in the table
    EXPECT_FALSE(TrataErroFirebird(0, fb));
}

TEST(TraduzErro, TheCodeTableIsSearchedAlongTheStatusVector) {
    // The main code (deadlock) is not listed; the update conflict after it is.
    const db::Error conflito(QStringLiteral("deadlock\n-update conflicts with concurrent update"),
                             {335544336, 335544451});
    EXPECT_EQ(TipoDoErro(conflito), TipoErro::Firebird);
    EXPECT_EQ(
        caixa(TraduzErro(conflito)).texto,
        QStringLiteral("A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo "
                       "atualizado por outro Usuário"));
    // With no listed code at all it is one of the other errors.
    const db::Error outro(QStringLiteral("arithmetic overflow"), {335544779});
    EXPECT_EQ(TipoDoErro(outro), TipoErro::Outro);
    EXPECT_EQ(caixa(TraduzErro(outro)).texto,
              QStringLiteral("O seguinte erro ocorreu...\rErro:arithmetic overflow"));
}

TEST(TraduzErro, KindsInTheirOrder) {
    EXPECT_EQ(TipoDoErro(DataSetError(QStringLiteral("x"))), TipoErro::AcessoDados);
    EXPECT_EQ(TipoDoErro(DataPacketError(QStringLiteral("f"), QStringLiteral("x"))), TipoErro::AcessoDados);
    EXPECT_EQ(TipoDoErro(ConversionError(QStringLiteral("'abc' não é uma data"))), TipoErro::Conversao);
    EXPECT_EQ(TipoDoErro(std::overflow_error("Decimal: valor fora da faixa")), TipoErro::Conversao);
    EXPECT_EQ(TipoDoErro(std::out_of_range("vector")), TipoErro::ViolacaoMemoria);
    EXPECT_EQ(TipoDoErro(std::runtime_error("x")), TipoErro::Outro);

    EXPECT_EQ(
        caixa(TraduzErro(ConversionError(QStringLiteral("'31/02/2019' não é uma data válida")))).texto,
        QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                       "permitida! O seguinte Erro Ocorreu:'31/02/2019' não é uma data válida"));
    EXPECT_EQ(
        caixa(TraduzErro(std::out_of_range("indice"))).texto,
        QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                       "módulo que você está operando\r e contate seu representante...\r\rindice"));
    // A data-access message goes through its own table.
    EXPECT_EQ(caixa(TraduzErro(DataSetError(QStringLiteral("Record/Key deleted")))).texto,
              QStringLiteral("Este registro foi excluído por outro usuário!!"));
}

TEST(TraduzErro, AStartUpFailureShowsItsMessageAndEndsTheProgram) {
    const RespostaErro r = TraduzErro(StartupError(
        kTituloErroBase,
        QStringLiteral(
            "Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema será finalizado.")));
    EXPECT_EQ(
        caixa(r),
        (CaixaMensagem{QStringLiteral("Erro na Base de Dados"),
                       QStringLiteral("Base de Dados do sistema não encontrada TCE_PCASP.FDB!!! O Sistema "
                                      "será finalizado."),
                       IconeMensagem::Erro}));
    EXPECT_TRUE(r.finalizar);
}

TEST(TraduzErroAcessoDados, EveryRowOfTheTable) {
    struct Caso {
        QString mensagem;
        QString texto;
        IconeMensagem icone = IconeMensagem::Informacao;
        QString titulo = QStringLiteral("Atenção");
    };
    const Caso casos[] = {
        {"cdsCliente: Field 'NOME' not found",
         "O Campo \"NOME\" não foi encontrado na tabela cdsCliente!! \r" + kAtualizacao +
             "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
             "pelo "
             "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.",
         IconeMensagem::Informacao, "ERRO DE ESTRUTURA"},
        {"Field 'VALOR' is not of the expected type",
         "O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\rEntre no "
         "\"Módulo "
         "Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
         "Estrutura\"!!!\r\rCaso a "
         "atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet no site.",
         IconeMensagem::Informacao, "ERRO DE ESTRUTURA"},
        {"Key violation", "Não foi possível inserir este Registro. Violação de Chave!!",
         IconeMensagem::Aviso},
        {"Master has detail records. Cannot delete or modify.",
         "Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique "
         "e tente "
         "novamente..."},
        {"'31/02/2019' is not a valid date", "Data inválida, favor redigitá-la."},
        {"Field 'CODIGO' must have a value", "O Campo CODIGO deve ser preenchido!!"},
        {"Record locked by another user. Table: DESPES",
         "Acesso ao registro foi negado.\r\rO mesmo esta em uso por "
         "outro usuário.\r\rVerifique, ou tente mais tarde."},
        {"Record/Key deleted", "Este registro foi excluído por outro usuário!!"},
        {"Field value required", "O Campo  deve ser preenchido!!"},
        {"Cannot perform this operation on a closed dataset",
         "Um Arquivo utilizado por esta janela não está Aberto!!"},
        {"There is no default printer currently selected",
         "ATENÇÃO! Não existe impressora instala ou definida como "
         "padrão."},
        {"Table does not exist. File: C:\\ZELT\\X.DB", "O Arquivo não existe. -> C:\\ZELT\\X.DB"},
        {"cds: Dataset not in edit or insert mode", "O Arquivo não está em modo edição ou inserção!!"},
        {"Cannot focus a disabled or invisible window",
         "Não é possível focar uma janela invisível ou inexistente!!"},
        {"Cannot perform this operation on an empty dataset", "Operação inválida em uma tabela vazia!!"},
        {"Circular datalinks are not allowed", "Ocorreu um Circular Datalink!!"},
        {"'1,2,3' is not a valid floating point value", "Número inválido favor redigitá-lo!"},
        {"Key violation.\nProblematic key value",
         "Violação de chave primária! Código já existe! Verifique! \rKey "
         "violation.\nProblematic key value"},
        {"Invalid input value.  Use escape key to abandon changes",
         "Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
         "anterior"},
        {"150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100",
         "O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar "
         "entre  <0>  "
         "e  <100%>"},
        {"-5 is not a valid value for field 'PercPerda'. The allowed range is 0 to 50.",
         "O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar "
         "entre  <0>  e  "
         "<50%>"},
        {"12 is not a valid value for field 'QTD'. The allowed range is 1 to 9",
         "O Valor Informado de: <12%> é Inválido!!  O Valor do Campo  <QTD>  deve estar entre  <1>  e  <9%>"},
        {"Unable to complete network request to host \"srv\"",
         "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\""},
        {"O campo \"X\" não pode ser alterado", "O campo \"X\" não pode ser alterado"},
    };
    for (const Caso& c : casos) {
        const RespostaErro r = TraduzErroAcessoDados(c.mensagem);
        EXPECT_EQ(caixa(r), (CaixaMensagem{c.titulo, c.texto, c.icone})) << c.mensagem.toStdString();
        EXPECT_EQ(r.reconectar, c.mensagem.startsWith(QLatin1String("Unable"))) << c.mensagem.toStdString();
        EXPECT_FALSE(r.finalizar);
    }
}

TEST(TraduzOutroErro, StructureErrorsNameTheLineAfterTheirWords) {
    const RespostaErro tabela = TraduzOutroErro(QStringLiteral(
        "Dynamic SQL Error\n-SQL error code = -204\n-Table unknown\n-TCEPB_NOVA\n-At line 1, column 15"));
    EXPECT_EQ(caixa(tabela),
              (CaixaMensagem{
                  QStringLiteral("ERRO DE ESTRUTURA"),
                  QStringLiteral("A Tabela \"TCEPB_NOVA\" não foi encontrada no banco de dados !! \r") +
                      kAtualizacao +
                      QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                                     "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no "
                                     "site. "),
                  IconeMensagem::Informacao}));
    const RespostaErro coluna = TraduzOutroErro(QStringLiteral(
        "Dynamic SQL Error\r\n-SQL error code = -206\r\n-Column unknown\r\n-D.NOVA\r\n-At line 1, column 8"));
    EXPECT_EQ(caixa(coluna).texto,
              QStringLiteral("O Campo \"D.NOVA\" não foi encontrado na tabela !! \r") + kAtualizacao +
                  QStringLiteral(
                      "Caso a atualização não resolver o problema, atualize a \"Definição das "
                      "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via internet\" ou "
                      "pelo site."));
    const RespostaErro conexao = TraduzOutroErro(QStringLiteral("unable to complete network request"));
    EXPECT_EQ(caixa(conexao).texto,
              QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"));
    EXPECT_TRUE(conexao.reconectar);
    const RespostaErro outro = TraduzOutroErro(QStringLiteral("disco cheio"));
    EXPECT_EQ(caixa(outro).texto, QStringLiteral("O seguinte erro ocorreu...\rErro:disco cheio"));
    EXPECT_FALSE(outro.reconectar);
}

TEST(TraduzErro, ALostConnectionReconnectsWhateverItsCode) {
    // The network code is in the code table, but only a new connection brings the session back.
    const db::Error rede(
        QStringLiteral(
            "Unable to complete network request to host \"srv\".\n-Failed to establish a connection."),
        {335544721, 335544722});
    EXPECT_TRUE(ConexaoPerdida(rede));
    const RespostaErro r = TraduzErro(rede);
    EXPECT_TRUE(r.reconectar);
    EXPECT_EQ(caixa(r).texto, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + rede.message());
    const db::Error encerrada(QStringLiteral("connection shutdown"), {335544856});
    EXPECT_TRUE(TraduzErro(encerrada).reconectar);
    EXPECT_FALSE(TraduzErro(db::Error(QStringLiteral("x"), {335544665})).reconectar);
}
