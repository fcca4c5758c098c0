#include "session/traduzerro.h"

#include <QStringList>

#include "common/conversionerror.h"
#include "session/connections.h"
#include "session/dataseterror.h"
#include "session/db/error.h"
#include "session/trataerrofirebird.h"

namespace tcepb {
namespace {

const QString kAtualizeEstrutura = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kComoAtualizar =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kFalhaConexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// Firebird's codes of a connection that is gone: the network request failed or broke, the
// attachment was lost or shut down, the database was shut down.
const std::intptr_t kCodigosConexaoPerdida[] = {
    335544721,  // isc_network_error
    335544726,  // isc_net_read_err
    335544727,  // isc_net_write_err
    335544741,  // isc_lost_db_connection
    335544648,  // isc_conn_lost
    335544856,  // isc_att_shutdown
    335544528,  // isc_shutdown
};

RespostaErro umaCaixa(const QString& texto, IconeMensagem icone = IconeMensagem::Informacao,
                      const QString& titulo = kTituloAtencao) {
    RespostaErro r;
    r.caixas.push_back({titulo, texto, icone});
    return r;
}

RespostaErro falhaDeConexao(const QString& mensagem) {
    RespostaErro r = umaCaixa(kFalhaConexao + mensagem);
    r.reconectar = true;
    return r;
}

// The text between the first pair of apostrophes after `palavra` (from the start when the word is
// not there).
QString entreApostrofos(const QString& mensagem, const QString& palavra,
                        Qt::CaseSensitivity cs = Qt::CaseSensitive) {
    const qsizetype inicio = qMax<qsizetype>(0, mensagem.indexOf(palavra, 0, cs));
    const qsizetype a = mensagem.indexOf(u'\'', inicio);
    if (a < 0) return {};
    const qsizetype b = mensagem.indexOf(u'\'', a + 1);
    return b < 0 ? QString() : mensagem.mid(a + 1, b - a - 1);
}

// The data-access layer writes "Name: Field 'X' not found": the table is what comes before "Field".
QString tabelaAntesDoCampo(const QString& mensagem) {
    const qsizetype i = mensagem.indexOf(QLatin1String("Field"));
    QString tabela = mensagem.left(qMax<qsizetype>(0, i)).trimmed();
    if (tabela.endsWith(u':')) tabela.chop(1);
    return tabela.trimmed();
}

QString depoisDe(const QString& mensagem, const QString& marca) {
    const qsizetype i = mensagem.indexOf(marca);
    return i < 0 ? QString() : mensagem.mid(i + marca.size()).trimmed();
}

// "150 is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"
QString mensagemFaixa(const QString& mensagem) {
    const QString valor =
        mensagem.left(qMax<qsizetype>(0, mensagem.indexOf(QLatin1String(" is not a valid value")))).trimmed();
    QString campo = entreApostrofos(mensagem, QStringLiteral("field"), Qt::CaseInsensitive);
    if (campo == QLatin1String("PercConsumo"))
        campo = QStringLiteral("Percentual de Consumo");
    else if (campo == QLatin1String("PercPerda"))
        campo = QStringLiteral("Percentual da Perda");
    QString minimo, maximo;
    const QString faixa = depoisDe(mensagem, QStringLiteral("range is "));
    const qsizetype ate = faixa.indexOf(QLatin1String(" to "));
    if (ate >= 0) {
        minimo = faixa.left(ate).trimmed();
        maximo = faixa.mid(ate + 4).trimmed();
        if (maximo.endsWith(u'.')) maximo.chop(1);
    }
    return QStringLiteral("O Valor Informado de: <") + valor +
           QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo +
           QStringLiteral(">  deve estar entre  <") + minimo + QStringLiteral(">  e  <") + maximo +
           QStringLiteral("%>");
}

// The line after the one holding `palavras` (any case), without Firebird's leading "-".
QString linhaSeguinte(const QString& mensagem, const QString& palavras) {
    QString texto = mensagem;
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    const QStringList linhas = texto.split(u'\n');
    for (qsizetype i = 0; i + 1 < linhas.size(); ++i) {
        if (!linhas[i].contains(palavras, Qt::CaseInsensitive)) continue;
        QString nome = linhas[i + 1].trimmed();
        if (nome.startsWith(u'-')) nome = nome.mid(1).trimmed();
        return nome;
    }
    return {};
}

QString textoDe(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::Error*>(&e)) return d->message();
    if (auto* s = dynamic_cast<const StartupError*>(&e)) return s->message();
    return QString::fromUtf8(e.what());
}

}  // namespace

bool ConexaoPerdida(const db::Error& e) {
    for (std::intptr_t c : kCodigosConexaoPerdida)
        if (e.hasCode(c)) return true;
    return MaiusculasAscii(e.message()).contains(QLatin1String("UNABLE TO COMPLETE"));
}

TipoErro TipoDoErro(const std::exception& e) {
    if (auto* d = dynamic_cast<const db::Error*>(&e)) {
        if (!ConexaoPerdida(*d) && CodigoFirebirdConhecido(d->codes()) != 0) return TipoErro::Firebird;
        return TipoErro::Outro;
    }
    if (dynamic_cast<const DataSetError*>(&e) || dynamic_cast<const DataPacketError*>(&e))
        return TipoErro::AcessoDados;
    if (dynamic_cast<const ConversionError*>(&e) || dynamic_cast<const std::range_error*>(&e) ||
        dynamic_cast<const std::overflow_error*>(&e) || dynamic_cast<const std::underflow_error*>(&e))
        return TipoErro::Conversao;
    if (dynamic_cast<const std::logic_error*>(&e)) return TipoErro::ViolacaoMemoria;
    return TipoErro::Outro;
}

RespostaErro TraduzErroAcessoDados(const QString& m) {
    const QString up = MaiusculasAscii(m);
    const bool temField = m.contains(QLatin1String("Field"));
    if (temField && up.contains(QLatin1String("NOT FOUND")))
        return umaCaixa(
            QStringLiteral("O Campo \"") + entreApostrofos(m, QStringLiteral("Field")) +
                QStringLiteral("\" não foi encontrado na tabela ") + tabelaAntesDoCampo(m) +
                QStringLiteral("!! ") + u'\r' + kAtualizeEstrutura + u'\r' + kComoAtualizar +
                QStringLiteral("\r\r") +
                QStringLiteral(
                    "Caso a atualização não resolver o problema, atualize a \"Definição das "
                    "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
            IconeMensagem::Informacao, kTituloErroEstrutura);
    if (temField && up.contains(QLatin1String("IS NOT OF THE EXPECTED TYPE")))
        return umaCaixa(
            QStringLiteral("O Tipo do Campo \"") + entreApostrofos(m, QStringLiteral("Field")) +
                QStringLiteral("\" foi modificado !!  ") + u'\r' + kAtualizeEstrutura + u'\r' +
                QStringLiteral("Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                               "Dados\" - \"Correção da Estrutura\"!!!") +
                QStringLiteral("\r\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\" pela internet no site."),
            IconeMensagem::Informacao, kTituloErroEstrutura);
    if (m == QLatin1String("Key violation"))
        return umaCaixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                        IconeMensagem::Aviso);
    if (m == QLatin1String("Master has detail records. Cannot delete or modify."))
        return umaCaixa(
            QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                           "cadastro(s).\r\rVerifique e tente novamente..."));
    if (m.contains(QLatin1String("a valid date")))
        return umaCaixa(QStringLiteral("Data inválida, favor redigitá-la."));
    if (m.contains(QLatin1String("must have a value")))
        return umaCaixa(QStringLiteral("O Campo ") + entreApostrofos(m, QStringLiteral("Field")) +
                        QStringLiteral(" deve ser preenchido!!"));
    if (m.contains(QLatin1String("Record locked by another user")))
        return umaCaixa(
            QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                           "Verifique, ou tente mais tarde."));
    if (m == QLatin1String("Record/Key deleted"))
        return umaCaixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
    if (m.contains(QLatin1String("Field value required")))
        return umaCaixa(QStringLiteral("O Campo ") + entreApostrofos(m, QStringLiteral("Field")) +
                        QStringLiteral(" deve ser preenchido!!"));
    if (m == QLatin1String("Cannot perform this operation on a closed dataset"))
        return umaCaixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
    if (m.contains(QLatin1String("There is no default printer currently selected")))
        return umaCaixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
    if (m.contains(QLatin1String("Table does not exist")))
        return umaCaixa(QStringLiteral("O Arquivo não existe. -> ") + depoisDe(m, QStringLiteral("File:")));
    if (m.contains(QLatin1String("Dataset not in edit or insert mode")))
        return umaCaixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
    if (m.contains(QLatin1String("Cannot focus a disable")))
        return umaCaixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
    if (m.contains(QLatin1String("empty dataset")))
        return umaCaixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
    if (m.contains(QLatin1String("Circular datalinks are not")))
        return umaCaixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
    if (m.contains(QLatin1String("is not a valid floating point")))
        return umaCaixa(QStringLiteral("Número inválido favor redigitá-lo!"));
    if (m.contains(QLatin1String("Key violation")))
        return umaCaixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + m);
    if (m.contains(QLatin1String("Invalid input value.")))
        return umaCaixa(
            QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar "
                           "o conteúdo anterior"));
    if (m.contains(QLatin1String("is not a valid value for field"))) return umaCaixa(mensagemFaixa(m));
    if (up.contains(QLatin1String("UNABLE TO COMPLETE"))) return falhaDeConexao(m);
    return umaCaixa(m);
}

RespostaErro TraduzOutroErro(const QString& m, bool conexaoPerdida) {
    const QString up = MaiusculasAscii(m);
    if (up.contains(QLatin1String("TABLE UNKNOWN")))
        return umaCaixa(
            QStringLiteral("A Tabela \"") + linhaSeguinte(m, QStringLiteral("TABLE UNKNOWN")) +
                QStringLiteral("\" não foi encontrada no banco de dados !! ") + u'\r' + kAtualizeEstrutura +
                u'\r' + kComoAtualizar + QStringLiteral("\r\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site. "),
            IconeMensagem::Informacao, kTituloErroEstrutura);
    if (up.contains(QLatin1String("COLUMN UNKNOWN")))
        return umaCaixa(
            QStringLiteral("O Campo \"") + linhaSeguinte(m, QStringLiteral("COLUMN UNKNOWN")) +
                QStringLiteral("\" não foi encontrado na tabela !! ") + u'\r' + kAtualizeEstrutura + u'\r' +
                kComoAtualizar + QStringLiteral("\r\r") +
                QStringLiteral("Caso a atualização não resolver o problema, atualize a \"Definição das "
                               "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                               "internet\" ou pelo site."),
            IconeMensagem::Informacao, kTituloErroEstrutura);
    if (conexaoPerdida || up.contains(QLatin1String("UNABLE TO COMPLETE"))) return falhaDeConexao(m);
    return umaCaixa(QStringLiteral("O seguinte erro ocorreu...\rErro:") + m);
}

RespostaErro TraduzErro(const std::exception& e) {
    if (auto* s = dynamic_cast<const StartupError*>(&e)) {
        RespostaErro r = umaCaixa(s->message(), IconeMensagem::Erro, s->title());
        r.finalizar = true;
        return r;
    }
    const QString m = textoDe(e);
    switch (TipoDoErro(e)) {
        case TipoErro::Firebird: {
            const auto& d = static_cast<const db::Error&>(e);
            RespostaErro r;
            if (auto caixa = TrataErroFirebird(CodigoFirebirdConhecido(d.codes()), m))
                r.caixas.push_back(*caixa);
            return r;
        }
        case TipoErro::AcessoDados:
            return TraduzErroAcessoDados(m);
        case TipoErro::Conversao:
            return umaCaixa(
                QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da "
                               "faixa permitida! O seguinte Erro Ocorreu:") +
                m);
        case TipoErro::ViolacaoMemoria:
            return umaCaixa(
                QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da "
                               "aplicação.Anote o módulo que você está operando\r e contate seu "
                               "representante...\r\r") +
                m);
        case TipoErro::Outro:
            break;
    }
    const auto* d = dynamic_cast<const db::Error*>(&e);
    return TraduzOutroErro(m, d && ConexaoPerdida(*d));
}

RespostaErro TraduzErro(std::exception_ptr erro) {
    try {
        std::rethrow_exception(erro);
    } catch (const std::exception& e) {
        return TraduzErro(e);
    } catch (...) {
        return TraduzOutroErro(QStringLiteral("erro desconhecido"));
    }
}

}  // namespace tcepb
