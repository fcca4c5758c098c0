#include "export/cli_export.h"

#include <QDir>
#include <exception>
#include <memory>

#include "common/cancellation.h"
#include "common/regional.h"
#include "export/arquivossagres.h"
#include "export/cli_options.h"
#include "export/cli_view.h"
#include "export/errorlog.h"
#include "export/exporterror.h"
#include "export/gerararquivo.h"
#include "pcasp/verificaconsistencia.h"
#include "session/connections.h"
#include "session/dataseterror.h"
#include "session/db/error.h"
#include "session/paths.h"
#include "session/tdm.h"

namespace tcepb::cli {
namespace {

// Rows laid out in columns as wide as their widest cell; the last column is not padded.
void printTable(QTextStream& out, const std::vector<QStringList>& rows) {
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (static_cast<std::size_t>(c) >= widths.size()) widths.push_back(0);
            widths[static_cast<std::size_t>(c)] =
                std::max(widths[static_cast<std::size_t>(c)], row[c].size());
        }
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c + 1 < row.size())
                line += row[c].leftJustified(widths[static_cast<std::size_t>(c)]) + QStringLiteral("  ");
            else
                line += row[c];
        }
        out << line << '\n';
    }
}

int exitCode(ResultadoExportacao r) {
    switch (r) {
        case ResultadoExportacao::Sucesso:
        case ResultadoExportacao::NenhumArquivo:
            return 0;
        case ResultadoExportacao::ComErros:
            return 1;
        case ResultadoExportacao::Interrompida:
            return 2;
        case ResultadoExportacao::Cancelada:
            return 4;
    }
    return 3;
}

// The message of a failure that ends the run.
QString failureText(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const StartupError& x) {
        return x.title() + QStringLiteral(": ") + x.message();
    } catch (const db::Error& x) {
        return QStringLiteral("Erro na Base de Dados: ") + x.message();
    } catch (const ExportError& x) {
        return x.message();
    } catch (const FolderCreationError& x) {
        return x.message();
    } catch (const DataPacketError& x) {
        return QStringLiteral("Erro no arquivo %1: %2").arg(x.fileName(), QString::fromUtf8(x.what()));
    } catch (const std::exception& x) {
        return QStringLiteral("Erro: ") + QString::fromUtf8(x.what());
    }
}

// Sets the dialog as a user would: period, entity, unit, folder, files and options.
void fillDialog(TDM_GeraArquivoTXT& dm, CliView& view, const ExportOptions& o) {
    dm._Show();
    // The command line names its own folder and unit: the last ones saved do not apply.
    view.setEdit(Edicao::Caminho, QDir(o.pasta).absolutePath() + QLatin1Char('/'));
    view.setEdit(Edicao::Unidade, QString());
    view.setEdit(Edicao::Empresa, o.entidade);
    dm._EmpresaExit(o.entidade);
    if (!o.unidade.isEmpty()) view.setEdit(Edicao::Unidade, o.unidade);

    switch (o.periodo) {
        case Periodo::Orcamento:
        case Periodo::Mes: {
            const int index = o.periodo == Periodo::Orcamento ? 0 : o.mes;
            view.setMonthIndex(index);
            dm._CboMesChange(TDM_GeraArquivoTXT::itensMes().value(index));
            break;
        }
        case Periodo::Dia: {
            view.setCheck(Caixa::Diario, true);
            const QString day = regional::shortDate(o.dia);
            view.dateEdit(Comando::TEXTO, day);
            dm._ChDiario(day);
            break;
        }
    }
    if (o.todos) {
        dm._CHECKBOX(1);
    } else if (!o.arquivos.empty()) {
        dm._CHECKBOX(2);
        for (int box : o.arquivos) view.setCheck(caixaArquivo(box), true);
    }
    view.setCheck(Caixa::Consolidado, o.consolidado);
    view.setCheck(Caixa::Validar, o.apenasValidos);
}

}  // namespace

void printStatus(const StatusList& status, QTextStream& out) {
    std::vector<QStringList> rows{{QStringLiteral("Arquivo Gerado"), QStringLiteral("Situação"),
                                   QStringLiteral("Linhas"), QStringLiteral("Tamanho"),
                                   QStringLiteral("Arquivo Gerado em...")}};
    for (const StatusLine& l : status.lines())
        rows.push_back({l.name, statusLegend(l.picture), l.lines, l.size, QDir::toNativeSeparators(l.path)});
    out << "Arquivos:\n";
    printTable(out, rows);
}

void printErrors(const ErrorLog& errors, QTextStream& out) {
    out << "Log de Erros (" << errors.count() << "):\n";
    if (errors.isEmpty()) return;
    std::vector<QStringList> rows{
        {QStringLiteral("TIPO"), QStringLiteral("CHAVE"), QStringLiteral("ERRO"), QStringLiteral("SOLUÇÃO")}};
    for (int i = 0; i < errors.count(); ++i) {
        const ErrorRecord r = errors.record(i);
        rows.push_back({r.tipo, r.id, r.erro, r.solucao});
    }
    printTable(out, rows);
}

int runExport(const QStringList& args, ExportEnvironment& env) {
    const auto parsed = parseExportOptions(args);
    if (const auto* error = std::get_if<QString>(&parsed)) {
        env.err << *error << "\nuso:\n" << exportUsage() << Qt::flush;
        return 2;
    }
    const ExportOptions& o = std::get<ExportOptions>(parsed);

    std::unique_ptr<Tdm> session;
    CliView view(env.out, env.err, env.cancelado);
    std::unique_ptr<VerificacaoConsistencia> verificacao;
    std::unique_ptr<TDM_GeraArquivoTXT> dm;
    int code = 3;
    try {
        session = std::make_unique<Tdm>(o.config);
        ExportSettings settings;
        settings.logPath = o.log.isEmpty() ? env.logPath : QDir(o.log).absolutePath();
        dm = std::make_unique<TDM_GeraArquivoTXT>(*session, view, view, settings);
        // Its error message is shown as the module shows every message: through the view.
        verificacao = std::make_unique<VerificacaoConsistencia>(
            session->Conexao(), [&view](const QString& texto) { view.message(texto); });
        dm->setVerificacao(*verificacao);
        view.setModule(dm.get());
        fillDialog(*dm, view, o);
        if (o.verificar) {
            // A check writes nothing in the folder: it is neither created nor written to.
            env.out << "Verificação: os arquivos são gerados e validados, mas nenhum arquivo é gravado "
                       "e o banco de dados não é alterado.\n"
                    << Qt::flush;
            code = exitCode(dm->_Verificar());
        } else {
            // The folder is the user's: it is created as a folder chooser would offer it.
            if (!QDir().mkpath(o.pasta))
                throw ExportError(QStringLiteral("Não é possível criar a pasta: ") + o.pasta);
            code = exitCode(dm->_Gerar());
        }
    } catch (const cancellation::Cancelled&) {
        // A stop request that ended a statement waiting on a held row: nothing was kept.
        env.out.flush();
        env.err << "Operação Cancelada pelo Usuário!" << Qt::endl;
        code = 4;
    } catch (...) {
        env.out.flush();
        QString text = failureText(std::current_exception());
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        env.err << text << Qt::endl;
        code = 3;
    }
    if (dm) {
        env.out << '\n';
        printStatus(dm->status(), env.out);
        env.out << '\n';
        printErrors(dm->erros(), env.out);
        env.out << "\n" << QDir::toNativeSeparators(dm->settings().logPath) << '\n';
        // A copy beside the files of this run, which no other run's log overwrites (a check has no
        // files, and the copy of the last delivery stays).
        const QString copia = QDir(o.pasta).absoluteFilePath(ErrorLog::fileName());
        if (!o.verificar && QDir(o.pasta).exists() && copia != QDir(dm->settings().logPath).absolutePath()) {
            try {
                dm->erros().saveTo(copia);
                env.out << QDir::toNativeSeparators(copia) << '\n';
            } catch (const std::exception& e) {
                env.err << QStringLiteral("Não foi possível gravar a cópia do log em %1: %2")
                               .arg(QDir::toNativeSeparators(copia), QString::fromUtf8(e.what()))
                        << '\n';
            }
        }
    }
    env.out.flush();
    env.err.flush();
    return code;
}

}  // namespace tcepb::cli
