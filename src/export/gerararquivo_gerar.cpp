// The run of the export dialog ("Gerar Arquivos"): checks, run parameters, the generators in the
// files table's order, the outcome and the marks written back after a monthly run.
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

#include "common/cancellation.h"
#include "common/inifile.h"
#include "common/regional.h"
#include "export/arquivossagres.h"
#include "export/exportdialogs.h"
#include "export/exporterror.h"
#include "export/exportview.h"
#include "export/gerararquivo.h"
#include "export/gerararquivo_sql.h"
#include "session/courttables.h"
#include "session/db/statement.h"
#include "session/transactioncontrol.h"
#include "session/trataerrofirebird.h"

namespace tcepb {
namespace {

bool soDigitos(const QString& text) {
    if (text.isEmpty()) return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

const QString kNadaGravadoEmUso =
    QStringLiteral("\rNenhum arquivo foi gravado e as marcas desta exportação não foram gravadas.");

// Runs a step of the run that writes in the database. A row another workstation holds past the
// lock timeout ends the run with what is held (`oQue`) instead of the engine's English; the step's
// transaction goes back and the files are not published.
template <class F>
void emUso(const QString& oQue, F&& passo) {
    try {
        passo();
    } catch (const db::Error& e) {
        if (!e.rowHeld()) throw;
        throw ExportError(MensagemRegistroEmUso(oQue) + kNadaGravadoEmUso);
    }
}

QString periodoDaExportacao(const RunParameters& p) {
    return p.daily ? QStringLiteral("do dia ") + p.firstDay.toString(QStringLiteral("dd/MM/yyyy"))
                   : QStringLiteral("de ") + p.firstDay.toString(QStringLiteral("MM/yyyy"));
}

// Restores the dialog however the run ends.
struct Restaura {
    std::function<void()> restore;
    ~Restaura() { restore(); }
};

}  // namespace

bool TDM_GeraArquivoTXT::existe(const QString& sql, const db::Params& params) {
    db::Transaction t = m_session.Conexao().begin({.readOnly = true});
    bool any = false;
    {
        db::Cursor c = t.query(sql, params);
        any = c.next();
    }
    t.commit();
    return any;
}

void TDM_GeraArquivoTXT::restauraTela() noexcept {
    try {
        m_transacao.rollback();  // the entity's row, when the run ended before its marks
    } catch (...) {
        // The connection is gone: the server lets the row go with it.
    }
    try {
        m_tela.progress(Barra::GParte, Comando::INICIAL, 0);
        m_tela.progress(Barra::GTodos, Comando::INICIAL, 0);
        m_tela.label(Rotulo::Status, Comando::TEXTO, QString());
        for (Botao b : {Botao::Gerar, Botao::Cancelar, Botao::Imprimir, Botao::Verificar})
            m_tela.button(b, Comando::HABILITAR, true);
        m_tela.processEvents();
    } catch (...) {
        // The dialog is being restored after the run; nothing more can be done here.
    }
    try {
        m_erros.save();  // the log of this run, as LOG_ERROS.XML
    } catch (...) {
        // The log stays on screen; its file was already written empty at the start.
    }
}

// The checks before any file is written; each one stops the run with its message. The January
// reset and the parameters file are written on the way, before the last two checks.
bool TDM_GeraArquivoTXT::verificacoes() {
    const bool semPeriodo = m_tela.monthList(Comando::PEGA_INDEX).toInt() < 0 && !m_params.daily;
    // A period whose dates could not be formed (an unreadable day) is no period either.
    if (semPeriodo || (!m_params.firstDay.isValid() && m_params.year.size() == 4)) {
        m_tela.message(QStringLiteral("Escolha o Mês de Referência !"));
        m_tela.monthList(Comando::FOCO);
        return false;
    }

    // A day of another year would find nothing in this exercise's database: it is refused, not
    // reported as an empty delivery.
    if (m_params.daily && m_params.firstDay.isValid() && m_params.year.size() == 4 &&
        QString::number(m_params.firstDay.year()) != m_params.year) {
        m_tela.message(QStringLiteral("A Data %1 Não Pertence ao Exercício de %2!")
                           .arg(m_params.firstDay.toString(QStringLiteral("dd/MM/yyyy")), m_params.year));
        m_tela.dateEdit(Comando::FOCO);
        return false;
    }

    m_tela.panel(Painel::Selecao, Comando::MOSTRAR, false);
    m_erros.start(m_settings.logPath);
    m_tela.splitter(Comando::MOSTRAR, 0);

    if (!QFileInfo::exists(m_settings.tablesFolder + courttables::kSubElementos)) {
        m_tela.message(
            QStringLiteral("Para essa versão do Sagres é necessário um arquivo de parâmetros que não foi "
                           "encontrado!\rAtualize "
                           "o sistema baixando o módulo: \"ZELT - Auxiliares (Tabdef)\""));
        return false;
    }

    if (m_params.firstDay.isValid() &&
        existe(sqlexportacao::pagamentosSemRateio(m_params.firstDaySql(), m_params.lastDaySql()))) {
        m_tela.message(QStringLiteral(
            "Foram encontrados alguns pagamentos sem especificação do empenho!\rEntre no módulo contas, no "
            "menu "
            "\"Conta Corrente\" - \"6-Ordem de pagamento\" - \"6-Efetuar Rateio dos cheques p/ empenhos\""));
        return false;
    }

    if (m_params.year.size() != 4) {
        m_tela.message(QStringLiteral("O Exercício (") + m_params.year + QStringLiteral(") não é Válido!"));
        return false;
    }

    if (m_params.entity.isEmpty()) {
        m_tela.message(QStringLiteral("Entidade Contábil,\rNão Pode Ficar Vázio!"));
        m_tela.edit(Edicao::Empresa, Comando::FOCO);
        return false;
    }
    // The entity is bound into the run's statements: it must be a number.
    if (!soDigitos(m_params.entity) || m_params.entity.size() > 9) {
        m_tela.message(QStringLiteral("Entidade Contábil Inválida: \"%1\".").arg(m_params.entity));
        m_tela.edit(Edicao::Empresa, Comando::FOCO);
        return false;
    }
    reservaEntidade();

    db::Transaction t = m_session.Conexao().begin({.readOnly = true});
    qint64 tot = 0;
    {
        db::Cursor c = t.query(sqlexportacao::unidadesSemRelacionamento());
        if (c.next()) tot = c[0].toInt();
    }
    t.commit();
    if (tot >= 1) {
        m_tela.message(
            QStringLiteral("O Relacionamento de Undiades Orçamentárias Não Está Completo!\rAcesse o Menu "
                           "\"Relacionamento das "
                           "Tabelas\" > \"Relacionamento das Unidades Orçamentárias (ZELT - SAGRES)\""));
        return false;
    }

    // January: every registry row is sent again, so the sending months start over. A check does it
    // in its own transaction, where the files read it, and which is rolled back at the end.
    if (m_params.firstDay.month() == 1) {
        emUso(QStringLiteral("as dotações, contas e fichas cujos meses de envio recomeçam em janeiro"), [&] {
            if (m_params.checkOnly) {
                for (const char* table : {"DESDIS", "DESCON", "CONPLA_ZELT"})
                    m_transacaoVerificacao.execute(
                        sqlexportacao::reinicioJaneiro(QLatin1String(table), m_params.year));
            } else {
                db::Transaction reset = m_session.Conexao().begin();
                for (const char* table : {"DESDIS", "DESCON", "CONPLA_ZELT"})
                    reset.execute(sqlexportacao::reinicioJaneiro(QLatin1String(table), m_params.year));
                reset.commit();
            }
        });
    }

    m_tela.button(Botao::Gerar, Comando::HABILITAR, false);
    m_tela.button(Botao::Verificar, Comando::HABILITAR, false);
    m_tela.button(Botao::Imprimir, Comando::HABILITAR, false);
    {
        const ClientDataSet modo = m_session.cdsAux(sqlexportacao::formatoEmpenho());
        m_params.numberingMode =
            modo.isEmpty() ? QStringLiteral("P") : modo.text(0, QStringLiteral("FORMATO_EMP")).trimmed();
    }
    // A check keeps nothing, not even the folder and unit for the next opening.
    if (!m_params.checkOnly) {
        IniFile ini(arquivoParametros());
        ini.writeString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO"), m_params.folder);
        ini.writeString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE"), m_params.unit);
    }

    if (m_params.unit.isEmpty()) {
        m_tela.message(QStringLiteral("Unidade Gestora,\rNão Pode Ficar Vázio!"));
        m_tela.edit(Edicao::Unidade, Comando::FOCO);
        return false;
    }
    // The unit code is bound into a statement and names every file: digits only.
    if (!soDigitos(m_params.unit) || m_params.unit.size() > 9) {
        m_tela.message(QStringLiteral("Unidade Gestora Inválida: \"%1\".").arg(m_params.unit));
        m_tela.edit(Edicao::Unidade, Comando::FOCO);
        return false;
    }
    return true;
}

// The run holds the entity's row from its start to its marks (a check, to its end): a second run of
// the entity, an export or a check on another workstation, waits for the lock timeout and is told
// that this one is running, instead of meeting it half-way in the journal's numbering or the marks.
void TDM_GeraArquivoTXT::reservaEntidade() {
    const db::Params entidade{m_params.entity.toLongLong()};
    const QString oQue =
        QStringLiteral(
            "outra exportação ou verificação da entidade %1 está em andamento, ou o cadastro da "
            "entidade está sendo alterado (a trava de exportação da entidade %1)")
            .arg(m_params.entity);
    emUso(oQue, [&] {
        if (m_params.checkOnly) {
            db::Cursor c = m_transacaoVerificacao.query(sqlexportacao::reservaEntidade(), entidade);
            c.next();
        } else {
            m_transacao.ControleTransacao(QStringLiteral("BEGIN"));
            m_transacao.query(sqlexportacao::reservaEntidade(), entidade);
        }
    });
}

// The entities of the court unit. False when the run must stop.
bool TDM_GeraArquivoTXT::preparaEntidades() {
    m_params.entities.clear();
    const ClientDataSet lista =
        m_session.cdsAux(sqlexportacao::entidadesDaUnidade(), {m_params.unit.toLongLong()});
    for (int r = 0; r < lista.rowCount(); ++r) m_params.entities.push_back(lista.value(r, 0).toLongLong());
    if (m_params.entities.empty() && !m_params.consolidated) {
        // "IN()" would make every file's query fail: the user is told what is missing instead.
        m_tela.message(
            QStringLiteral("Nenhuma Entidade Contábil Está Relacionada à Unidade Gestora ") + m_params.unit +
            QStringLiteral("!\rAcesse o Menu \"Relacionamento das Tabelas\" > \"Relacionamento das "
                           "Entidades Contábeis (ZELT - SAGRES)\""));
        return false;
    }
    return true;
}

// The pre-export check of a daily run, between the wait box and the verification window; it never
// stops the run.
void TDM_GeraArquivoTXT::verificaConsistencia() {
    _Create(QStringLiteral("AGUARDE"));
    _Create(QStringLiteral("VERIFICA"));
    struct Libera {
        TDM_GeraArquivoTXT& dm;
        ~Libera() {
            try {
                dm._Create(QStringLiteral("LIBERA_V"));
                dm._Create(QStringLiteral("LIBERA_A"));
            } catch (...) {
            }
        }
    } libera{*this};
    if (!m_params.daily || !m_verificacao) return;
    ConsistencyRequest request;
    request.mes = m_params.firstDay.toString(QStringLiteral("MM"));
    request.ultimoDia = m_params.lastDaySql();
    request.entidade = m_params.entity;
    request.diario = m_params.daily;
    request.pulaVerificacoes =
        marcado(kChFornecedores) && marcado(kChOrdenador) && (marcado(kChProgramas) || marcado(kChAcoes));
    QStringList linhas;
    if (m_verificacao->VerificaConsistencia(request, linhas)) m_dialogos.mostraVerificacao(linhas);
}

ResultadoExportacao TDM_GeraArquivoTXT::_Gerar() {
    return executa(false);
}

ResultadoExportacao TDM_GeraArquivoTXT::_Verificar() {
    return executa(true);
}

namespace {
// Told after every message of a check, so that nobody takes it for a delivery.
const QString kNadaGravado =
    QStringLiteral("\rVerificação: Nenhum Arquivo Foi Gravado e o Banco de Dados Não Foi Alterado.");
}  // namespace

ResultadoExportacao TDM_GeraArquivoTXT::executa(bool verificacao) {
    Restaura restaura{[this] { restauraTela(); }};

    m_params.entity = texto(Edicao::Empresa);
    m_params.unit = texto(Edicao::Unidade);
    m_params.folder = texto(Edicao::Caminho);
    m_params.daily = m_tela.checkBox(Caixa::Diario, Comando::PEGA_CHECK).toBool();
    m_params.consolidated = m_tela.checkBox(Caixa::Consolidado, Comando::PEGA_CHECK).toBool();
    m_params.validOnly = m_tela.checkBox(Caixa::Validar, Comando::PEGA_CHECK).toBool();
    m_params.year = m_session.exercicio();
    // The regional settings of this run, read once: every amount of its files takes this separator.
    m_params.decimalSeparator = regional::decimalSeparator();
    m_status.clear();
    m_tela.progress(Barra::GParte, Comando::INICIAL, 0);
    m_tela.progress(Barra::GTodos, Comando::INICIAL, 0);
    m_tela.label(Rotulo::Status, Comando::TEXTO, QString());
    m_tela.button(Botao::Imprimir, Comando::ATIVAR, true);
    m_params.errorFlag = false;
    m_params.cancelRequested = false;
    m_params.producedData = false;
    m_params.checkOnly = verificacao;

    // A check writes its files in a folder of its own, removed at the end, and runs every database
    // step of the run in one transaction that is never committed. Rolling back (rather than
    // skipping the steps) keeps what the files read exactly as a run would leave it: the January
    // reset and the journal's numbering are seen by the files that follow them.
    std::unique_ptr<QTemporaryDir> pastaVerificacao;
    if (verificacao) {
        pastaVerificacao =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/tcepb-verificacao-XXXXXX"));
        if (!pastaVerificacao->isValid())
            throw ExportError(QStringLiteral("Não foi possível criar a pasta temporária da verificação: ") +
                              pastaVerificacao->errorString());
        m_params.folder = pastaVerificacao->path() + QLatin1Char('/');
        m_transacaoVerificacao = m_session.Conexao().begin();
        m_run.runInside(&m_transacaoVerificacao);
    }
    // Ends a check before its outcome is told (a message box must not hold the transaction's row
    // locks while it waits), and however the run ends.
    struct DesfazVerificacao {
        TDM_GeraArquivoTXT& dm;
        bool ativa;
        ~DesfazVerificacao() { encerra(); }
        void encerra() noexcept {
            if (!ativa) return;
            ativa = false;
            dm.m_run.discard(true);
            dm.m_run.runInside(nullptr);
            try {
                if (dm.m_transacaoVerificacao.isActive()) dm.m_transacaoVerificacao.rollback();
            } catch (...) {
                // The connection is gone: the server discards the transaction with it.
            }
            dm.m_transacaoVerificacao = db::Transaction();
            // The lines keep what each file held; the files themselves are gone with the folder.
            dm.m_status.semArquivos();
        }
    } desfaz{*this, verificacao};

    if (!verificacoes()) return ResultadoExportacao::Interrompida;

    if (!preparaEntidades()) return ResultadoExportacao::Interrompida;
    m_tela.processEvents();
    if (m_params.cancelRequested || cancellation::requested()) {
        m_tela.message(QStringLiteral("Operação Cancelada!!") + (verificacao ? kNadaGravado : QString()));
        return ResultadoExportacao::Cancelada;
    }

    {
        const ClientDataSet tipo =
            m_session.cdsAux(sqlexportacao::tipoEntidade(), {m_params.entity.toLongLong()});
        m_params.mainEntity = !tipo.isEmpty() && tipo.text(0, 0).trimmed() == QLatin1String("1");
    }

    verificaConsistencia();

    if (_CHECKBOX(0) == 0) {
        m_tela.message(QStringLiteral("Selecione pelo menos um Arquivo para Gerar!"));
        m_tela.panel(Painel::Selecao, Comando::MOSTRAR, true);
        return ResultadoExportacao::Interrompida;
    }

    // The boxes as they stand when the files start: the write-backs follow what was generated.
    std::vector<int> ticked;
    for (int box = 0; box < kTotalArquivos; ++box)
        if (marcado(box)) ticked.push_back(box);
    m_tela.progress(Barra::GTodos, Comando::INICIAL, static_cast<int>(ticked.size()));
    // The files take their names only after the run's marks are written: a run that fails on the
    // way leaves neither (an older file of the same name stays as it was).
    m_run.holdPublishing(true);
    struct Descarta {
        ExportRun& run;
        ~Descarta() {
            run.discard();
            run.holdPublishing(false);
        }
    } descarta{m_run};
    bool cancelada = false;
    try {
        // The files write only the journal's numbering, which is the period's: a row held there is
        // another run of the same period.
        emUso(QStringLiteral("outra exportação ou verificação %1 está numerando o Diário Financeiro do "
                             "período")
                  .arg(periodoDaExportacao(m_params)),
              [&] {
                  for (int box : ticked) gera(arquivos()[static_cast<std::size_t>(box)]);
              });
    } catch (const ExportCancelled&) {
        cancelada = true;
    } catch (const cancellation::Cancelled&) {
        // A stop request that cancelled a statement of the file being written (a wait on a held
        // row): that file is dropped, the ones before it are whole.
        cancelada = true;
    }
    if (cancelada) {
        if (verificacao) {
            desfaz.encerra();
            m_tela.message(QStringLiteral("Verificação Cancelada pelo Usuário!") + kNadaGravado);
            return ResultadoExportacao::Cancelada;
        }
        // The files completed before the stop are whole: they keep their names; no mark is written.
        m_run.publish();
        m_tela.message(QStringLiteral("Operação Cancelada pelo Usuário!"));
        return ResultadoExportacao::Cancelada;
    }

    if (verificacao) {
        // Nothing is kept: the files are dropped with their folder, the marks of a monthly run
        // (sent flags, the entity's lock) are not written at all, and the transaction goes back.
        desfaz.encerra();
        ResultadoExportacao resultado = ResultadoExportacao::NenhumArquivo;
        if (m_params.errorFlag) {
            m_tela.message(
                QStringLiteral("Verificação Concluída Com Erro, Clique em Visualizar Erros para Conferir!") +
                kNadaGravado);
            resultado = ResultadoExportacao::ComErros;
        } else if (m_params.producedData) {
            m_tela.message(QStringLiteral("Verificação Concluída Sem Erros!") + kNadaGravado);
            resultado = ResultadoExportacao::Sucesso;
        } else {
            m_tela.message(QStringLiteral("Verificação Concluída: Nenhum Arquivo para Ser Exportado!") +
                           kNadaGravado);
        }
        return resultado;
    }

    if (!m_params.daily) {
        const auto has = [&](int box) {
            return std::find(ticked.begin(), ticked.end(), box) != ticked.end();
        };
        gravaRetornos(has(kChEmpenhos), has(kChLiquidacao));
    }
    m_run.publish();

    // The outcome is told only once files and marks are in place.
    ResultadoExportacao resultado = ResultadoExportacao::NenhumArquivo;
    if (m_params.errorFlag) {
        m_tela.message(
            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
        resultado = ResultadoExportacao::ComErros;
    } else if (m_params.producedData) {
        m_tela.message(QStringLiteral("Arquivos Gerados Com Sucesso!"));
        resultado = ResultadoExportacao::Sucesso;
    } else {
        m_tela.message(QStringLiteral("Nenhum Arquivo para Ser Exportado!"));
    }
    return resultado;
}

// After a monthly run, in one transaction: the last day's commitments and liquidations are marked
// as not sent, and the entity's records are locked up to the last day.
void TDM_GeraArquivoTXT::gravaRetornos(bool empenhos, bool liquidacao) {
    const QString ultimo = m_params.lastDaySql();
    emUso(QStringLiteral("os empenhos e liquidações de %1 (a marca de envio ao Tribunal)")
              .arg(m_params.lastDay.toString(QStringLiteral("dd/MM/yyyy"))),
          [&] {
              TransactionScope escopo(m_transacao);
              if (empenhos) m_transacao.execute(sqlexportacao::empenhosNaoEnviados(ultimo));
              if (liquidacao) m_transacao.execute(sqlexportacao::liquidacoesNaoEnviadas(ultimo));
              if (!m_params.entity.isEmpty())
                  m_transacao.execute(sqlexportacao::travaEntidade(ultimo), {m_params.entity.toLongLong()});
              escopo.commit();
          });
}

}  // namespace tcepb
