#include "session/trataerros.h"

#include "session/connections.h"
#include "session/db/connection.h"
#include "session/db/statement.h"

namespace tcepb {
namespace {

const QString kAtencao = QStringLiteral("Atenção!!! \r\r");

CaixaMensagem erro(const QString& texto) {
    return {kTituloErro, texto, IconeMensagem::Erro};
}

// The text of the message from `palavra` up to and including the next double quote (to the end when
// there is none). `maiusculas` is the message upper-cased, where the word was found.
QString trechoAteAspas(const QString& mensagem, const QString& maiusculas, const QString& palavra) {
    const qsizetype i = maiusculas.indexOf(palavra);
    const qsizetype aspas = mensagem.indexOf(u'"', i + palavra.size());
    return aspas < 0 ? mensagem.mid(i) : mensagem.mid(i, aspas - i + 1);
}

// A temporary connection to the main database, closed on every way out.
class ConexaoTemporaria {
  public:
    explicit ConexaoTemporaria(const QString& zeltIni)
        : m_conexao(db::Connection::open(mainConnectionOptions(zeltIni))) {}
    ~ConexaoTemporaria() = default;  // detaches quietly when close() was not reached

    // The named columns of the first row of `sql` (empty texts when there is none).
    QStringList primeiraLinha(const QString& sql, const QStringList& colunas) {
        db::Transaction t = m_conexao.begin({.readOnly = true});
        QStringList valores;
        db::Cursor c = t.query(sql);
        const bool tem = c.next();
        for (const QString& coluna : colunas) valores << (tem ? c[coluna].toString() : QString());
        c.close();
        t.commit();
        return valores;
    }
    void close() { m_conexao.close(); }

  private:
    db::Connection m_conexao;
};

QString parametroConfig(ConexaoTemporaria& c, const QString& parametro) {
    const QString sql =
        QStringLiteral("SELECT A.* FROM CONFIG_ZELT A WHERE A.modulo = 'CONTAS' AND A.parametro = '") +
        parametro + QStringLiteral("' ");
    return c.primeiraLinha(sql, {QStringLiteral("VALOR")}).value(0);
}

}  // namespace

ResultadoTrataErros TrataErros(const QString& mensagem, const QString& zeltIni) {
    ResultadoTrataErros r;
    const QString up = MaiusculasAscii(mensagem);
    try {
        // 1. The suite's cascade on a payment discount: a detail line of the bank account with the
        // detail of the revenue entry already exists.
        if (up.contains(QLatin1String("UNQ1_DESCON_DETALHE")) &&
            up.contains(QLatin1String("_RECEIT_DESCON_DETALHE")) && up.contains(QLatin1String("_DESCSUB")) &&
            up.contains(QLatin1String("_SUBORD"))) {
            ConexaoTemporaria c(zeltIni);
            const QString receitaDetalhe = parametroConfig(c, QStringLiteral("RECEITA_DETALHE")).trimmed();
            const QString ctaPagDesco = parametroConfig(c, QStringLiteral("CTA_PAG_DESCO")).trimmed();
            c.close();
            if (receitaDetalhe == u"N" || ctaPagDesco == u"N")
                r.caixas.push_back(
                    {kTituloAtencao,
                     QStringLiteral(
                         "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\r"
                         "Conforme parametrizado, o sistema está controlando o saldo financeiro do desconto "
                         "pelo Detalhamento da Ficha de Receita. \r\rVerifique se existe Detalhamento da "
                         "Conta Corrente igual o Detalhamento da Ficha de Receita. \r\rOBS: Esta verificação "
                         "ocorre independente do Detalhamento da Conta Corrente possuir data de "
                         "encerramento. "
                         "\r\rDescrição do problema: \r") +
                         mensagem,
                     IconeMensagem::Aviso});
        }
        // 2.
        if (up.contains(QLatin1String("DEADLOCK"))) {
            r.caixas.push_back(
                {kTituloAtencao,
                 QStringLiteral(
                     "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                     "problema entre em contato com seu representante ou suporte técnico, informando o "
                     "problema abaixo.\r\rDescrição do problema: \r") +
                     mensagem,
                 IconeMensagem::Aviso});
            r.finalizar = true;
        }
        // 3.
        if (up.contains(QLatin1String("VALOR_MENOR_ANULADO")))
            r.caixas.push_back(
                erro(kAtencao +
                     QStringLiteral("Erro de checagem! Com essa alteração o valor poderá ficar negativo "
                                    "devido já existir uma anulação! \rA Operação será cancelada.\r\r "
                                    "Checagem:") +
                     u'\r' + trechoAteAspas(mensagem, up, QStringLiteral("VALOR_MENOR_ANULADO"))));
        // 4.
        if (up.contains(QLatin1String("FK_")))
            r.caixas.push_back(
                erro(kAtencao +
                     QStringLiteral("Existem Registros que dependem do Registro que você está tentando "
                                    "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave "
                                    "estrangeira:") +
                     u'\r' + trechoAteAspas(mensagem, up, QStringLiteral("FK_"))));
        // 5.
        if (up.contains(QLatin1String("UNIQUE INDEX")) || up.contains(QLatin1String("PK_")))
            r.caixas.push_back(
                erro(kAtencao +
                     QStringLiteral("Violação de Chave Primária! Registro já Existe...\r\rA Operação "
                                    "será cancelada.\r") +
                     up));
        // 6.
        if (up.contains(QLatin1String("MUST HAVE A VALUE")))
            r.caixas.push_back(
                erro(kAtencao + QStringLiteral("Campo de Preenchimento Obrigatório!!!\r\rFavor Informar "
                                               "um Valor")));
        // 7.
        if (up.contains(QLatin1String("COLUMN UNKNOWN")))
            r.caixas.push_back(
                erro(kAtencao +
                     QStringLiteral("Campo não encontrado na Tabela do Banco de Dados...\rEfetuar "
                                    "Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco "
                                    "do Exercicio Anterior\r\rErro Campo Não Encontrado:") +
                     up));
        // 8. The suite's lock of the database for maintenance (upper-casing left the accents alone).
        if (up.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
            up.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
            ConexaoTemporaria c(zeltIni);
            const QStringList bloqueio = c.primeiraLinha(
                QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"),
                {QStringLiteral("BLOQBANCO"), QStringLiteral("BLOQNOME"), QStringLiteral("BLOQMSG")});
            c.close();
            if (bloqueio[0].trimmed() == u"S")
                r.caixas.push_back(
                    erro(kAtencao +
                         QStringLiteral("Operação não permitida, banco de dados bloqueado para "
                                        "manutenção!\r\rA Operação será cancelada.\r\rUsuário responsável "
                                        "pelo bloqueio: ") +
                         bloqueio[1] + u'\r' + QStringLiteral("Mensagem do usuário: ") + bloqueio[2] +
                         QStringLiteral("\r\r") + QStringLiteral("Erro:") + mensagem));
            else
                r.caixas.push_back(erro(mensagem));
        }
        r.especifica = !r.caixas.empty();
        if (r.especifica) return r;
    } catch (const std::exception&) {
        // A temporary connection that fails ends in the generic message below.
        r.especifica = !r.caixas.empty();
    }
    // 9.
    r.caixas.push_back(erro(QStringLiteral("Ocorreram Problemas...\r") + mensagem));
    return r;
}

}  // namespace tcepb
