#include "reports/cli_annex.h"

#include <QDir>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "common/atomicfile.h"
#include "common/cancellation.h"
#include "common/funcoes_data.h"
#include "reports/anexostce.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/tdm.h"

namespace tcepb::cli {
namespace {

struct AnnexOptions {
    QString config;
    int month = 0;
    QDate from, to;
    bool consolidated = false;
    int entity = -1;
    QString out;
    std::vector<int> annexes;  // indexes of listaAnexos()
};

// Collects the report or the warning of one annex.
class Collector : public reports::AnexoView {
  public:
    void imprime(const reports::Report& r) override {
        report = r;
        printed = true;
    }
    void aviso(const QString& texto) override { warning = texto; }
    reports::Report report;
    bool printed = false;
    QString warning;
};

std::optional<AnnexOptions> parse(const QStringList& args, QString& error) {
    AnnexOptions o;
    bool all = true;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto value = [&]() -> std::optional<QString> {
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        if (a == QLatin1String("--config")) {
            const auto v = value();
            if (!v) return error = QStringLiteral("--config sem arquivo"), std::nullopt;
            o.config = *v;
        } else if (a == QLatin1String("--month")) {
            const auto v = value();
            bool ok = false;
            const int m = v ? v->toInt(&ok) : 0;
            if (!ok || m < 1 || m > 12) return error = QStringLiteral("mês inválido"), std::nullopt;
            o.month = m;
        } else if (a == QLatin1String("--from") || a == QLatin1String("--to")) {
            const auto v = value();
            const QDate d = v ? QDate::fromString(*v, QStringLiteral("dd/MM/yyyy")) : QDate();
            if (!d.isValid())
                return error = QStringLiteral("data inválida: ") + (v ? *v : QString()), std::nullopt;
            (a == QLatin1String("--from") ? o.from : o.to) = d;
        } else if (a == QLatin1String("--entity")) {
            const auto v = value();
            bool ok = false;
            const int e = v ? v->toInt(&ok) : -1;
            if (!ok || e < 1) return error = QStringLiteral("entidade inválida"), std::nullopt;
            o.entity = e;
        } else if (a == QLatin1String("--consolidated")) {
            o.consolidated = true;
        } else if (a == QLatin1String("--out")) {
            const auto v = value();
            if (!v || v->isEmpty()) return error = QStringLiteral("--out sem pasta"), std::nullopt;
            o.out = *v;
        } else if (a == QLatin1String("--annex")) {
            const auto v = value();
            if (!v) return error = QStringLiteral("--annex sem anexos"), std::nullopt;
            if (*v == QLatin1String("all")) {
                all = true;
                continue;
            }
            all = false;
            o.annexes.clear();
            for (const QString& part : v->split(QLatin1Char(','))) {
                int found = -1;
                const auto& lista = reports::listaAnexos();
                for (std::size_t k = 0; k < lista.size(); ++k)
                    if (lista[k].romano.compare(part.trimmed(), Qt::CaseInsensitive) == 0)
                        found = static_cast<int>(k);
                if (found < 0) return error = QStringLiteral("anexo desconhecido: ") + part, std::nullopt;
                if (std::find(o.annexes.begin(), o.annexes.end(), found) == o.annexes.end())
                    o.annexes.push_back(found);
            }
        } else {
            return error = QStringLiteral("argumento desconhecido: ") + a, std::nullopt;
        }
    }
    if (all) {
        o.annexes.clear();
        for (int k = 0; k < static_cast<int>(reports::listaAnexos().size()); ++k) o.annexes.push_back(k);
    }
    if (o.consolidated == (o.entity > 0))
        return error = QStringLiteral("informe --entity N ou --consolidated"), std::nullopt;
    if (o.from.isValid() != o.to.isValid())
        return error = QStringLiteral("o período precisa de --from e --to"), std::nullopt;
    if (o.from.isValid() && o.from > o.to)
        return error = QStringLiteral("a data inicial é posterior à final"), std::nullopt;
    if (o.month == 0 && !o.from.isValid())
        return error = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !"), std::nullopt;
    if (o.out.isEmpty()) return error = QStringLiteral("--out é obrigatório"), std::nullopt;
    return o;
}

}  // namespace

QString annexUsage() {
    return QStringLiteral(
        "  tcepb-cli annex [--config ZELT.INI] [--month MM] [--from DD/MM/AAAA --to DD/MM/AAAA]\n"
        "                  (--entity N | --consolidated) --out PASTA [--annex all | I,V,...]\n");
}

QString annexFileName(const QString& roman, int entity, int month, int year, const QDate& from,
                      const QDate& to) {
    QString name = QStringLiteral("ANEXO_%1_%2_").arg(roman).arg(entity, 2, 10, QLatin1Char('0'));
    if (from.isValid())
        name += DataDDMMAAAA(from) + QLatin1Char('_') + DataDDMMAAAA(to);
    else
        name += QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
    return name + QStringLiteral(".pdf");
}

int runAnnex(const QStringList& args, AnnexEnvironment& env) {
    QString error;
    const std::optional<AnnexOptions> parsed = parse(args, error);
    if (!parsed) {
        env.err << error << "\nuso:\n" << annexUsage() << Qt::flush;
        return 2;
    }
    const AnnexOptions& o = *parsed;
    try {
        Tdm session(o.config);
        db::Connection& con = session.Conexao();
        Collector collector;
        // The dialog's message boxes become the command's messages.
        struct NoView : reports::AnexosTCEView {
            explicit NoView(reports::AnexoView& v) : view(v) {}
            void mensagem(const QString& texto, const QString&) override { message = texto; }
            void focaMes() override {}
            void mostraAguarde() override {}
            void fechaAguarde() override {}
            reports::AnexoView& impressao() override { return view; }
            reports::AnexoView& view;
            QString message;
        } view(collector);
        // The dialog as a user fills it: entity, month, period.
        reports::TdmAnexosTCE dialog(con, view);
        const QStringList items = dialog.FormShow();
        if (o.entity > 0) {
            QString item;
            for (const QString& it : items)
                if (reports::codigoDoItem(it).toInt() == o.entity) item = it;
            if (item.isEmpty()) {
                env.err << QStringLiteral("Entidade %1 não encontrada.").arg(o.entity) << Qt::endl;
                return 2;
            }
            dialog.cboEntChange(item);
        }
        if (o.month > 0) dialog.CBMESChange(reports::TdmAnexosTCE::itensMes().value(o.month - 1));
        // A period of another year would print this exercise's figures under its months: refused
        // before anything is written, as the dialog refuses it.
        if (o.from.isValid() && !dialog.periodoNoExercicio(o.from, o.to)) {
            env.err << view.message << Qt::endl;
            return 2;
        }
        if (!QDir().mkpath(o.out)) {
            env.err << QStringLiteral("Não é possível criar a pasta: ") << o.out << Qt::endl;
            return 3;
        }
        for (int index : o.annexes) {
            // A stop request ends the run between annexes (and the painter between pages): the
            // annexes already named stay, the one being written is discarded.
            cancellation::throwIfRequested();
            const reports::ItemAnexo& item = reports::listaAnexos()[static_cast<std::size_t>(index)];
            collector = Collector();
            dialog.lstMunicipaisClick(index, o.from, o.to);
            if (!collector.printed) {
                env.out << item.anexo << ": " << collector.warning << '\n';
                continue;
            }
            const QString path = QDir(o.out).absoluteFilePath(annexFileName(
                item.romano, o.consolidated ? 0 : o.entity, o.month, dialog.ano(), o.from, o.to));
            const int pages = env.writePdf(collector.report, path);
            env.out << item.anexo << "  " << pages << (pages == 1 ? " página  " : " páginas  ")
                    << QDir::toNativeSeparators(path) << Qt::endl;
        }
    } catch (const cancellation::Cancelled&) {
        env.out.flush();
        throw;
    } catch (const FileSystemError& e) {
        env.out.flush();
        env.err << e.message() << Qt::endl;
        return 3;
    } catch (const StartupError& e) {
        env.err << e.title() << ": " << QString(e.message()).replace(QLatin1Char('\r'), QLatin1Char('\n'))
                << Qt::endl;
        return 3;
    } catch (const db::Error& e) {
        env.err << QStringLiteral("Erro na Base de Dados: ") << e.message() << Qt::endl;
        return 3;
    } catch (const std::exception& e) {
        env.err << QStringLiteral("Erro: ") << QString::fromUtf8(e.what()) << Qt::endl;
        return 3;
    }
    env.out.flush();
    return 0;
}

}  // namespace tcepb::cli
