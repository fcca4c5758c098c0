/*
 * Runs the annex command without a display by driving TdmAnexosTCE as the dialog does, with a view
 * that records its messages and a collector that keeps the printed report. parse checks the
 * arguments and how they combine, and turns the annex names into list indexes. runAnnex then opens
 * the session, selects the entity and the month, checks the period against the exercise and
 * creates the output folder. For each annex it clicks, writes the collected report through
 * env.writePdf and prints its page count. Errors map to exit codes 2 and 3; a cancellation is
 * rethrown after the output is flushed.
 */
#include "reports/cli_annex.h"

#include <QDir>
#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

#include "common/atomicfile.h"
#include "common/cancellation.h"
#include "common/funcoes_data.h"
#include "common/optionscan.h"
#include "reports/anexostce.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/tdm.h"

namespace tcepb::cli {
namespace {

// month 0 and entity -1 mean not given. A successful parse ensures exactly one of entity and
// consolidated, both from and to or neither, and a non-empty out.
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
    // The report is copied, so it outlives the click that produced it. printed tells an annex that
    // printed from one that only warned.
    void imprime(const reports::Report& r) override {
        report = r;
        printed = true;
    }
    void aviso(const QString& texto) override { warning = texto; }
    reports::Report report;
    bool printed = false;
    QString warning;
};

// Answers the options, or nothing with the first problem found in error.
std::optional<AnnexOptions> parse(const QStringList& args, QString& error) {
    const auto scanned = scanOptions(args, {{QStringLiteral("--config"), true},
                                            {QStringLiteral("--month"), true},
                                            {QStringLiteral("--from"), true},
                                            {QStringLiteral("--to"), true},
                                            {QStringLiteral("--entity"), true},
                                            {QStringLiteral("--consolidated")},
                                            {QStringLiteral("--out"), true},
                                            {QStringLiteral("--annex"), true}});
    // The comma expression stores the scanner's message and then returns nullopt.
    if (const auto* e = std::get_if<QString>(&scanned)) return error = *e, std::nullopt;
    const ScannedOptions& a = std::get<ScannedOptions>(scanned);
    AnnexOptions o;
    o.config = a.value(QStringLiteral("--config"));
    if (a.has(QStringLiteral("--month"))) {
        bool ok = false;
        const int m = a.value(QStringLiteral("--month")).toInt(&ok);
        // Values such as "0", "13" or "abc" are refused.
        if (!ok || m < 1 || m > 12) return error = QStringLiteral("mês inválido"), std::nullopt;
        o.month = m;
    }
    for (const char* option : {"--from", "--to"}) {
        const QString name = QString::fromLatin1(option);
        if (!a.has(name)) continue;
        const QString v = a.value(name);
        // Both dates use dd/MM/yyyy. A date that does not exist, such as "31/02/2019", is invalid
        // and refused with its text.
        const QDate d = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) return error = QStringLiteral("data inválida: ") + v, std::nullopt;
        (name == QLatin1String("--from") ? o.from : o.to) = d;
    }
    if (a.has(QStringLiteral("--entity"))) {
        bool ok = false;
        const int e = a.value(QStringLiteral("--entity")).toInt(&ok);
        if (!ok || e < 1) return error = QStringLiteral("entidade inválida"), std::nullopt;
        o.entity = e;
    }
    o.consolidated = a.has(QStringLiteral("--consolidated"));
    o.out = a.value(QStringLiteral("--out"));
    const QString annexes = a.value(QStringLiteral("--annex"));
    // A missing --annex, or "all", selects every annex in list order.
    const bool all = annexes.isEmpty() || annexes == QLatin1String("all");
    if (!all) {
        for (const QString& part : annexes.split(QLatin1Char(','))) {
            int found = -1;
            const auto& lista = reports::listaAnexos();
            // Names are trimmed and compared without case, so " iv" matches "IV".
            for (std::size_t k = 0; k < lista.size(); ++k)
                if (lista[k].romano.compare(part.trimmed(), Qt::CaseInsensitive) == 0)
                    found = static_cast<int>(k);
            if (found < 0) return error = QStringLiteral("anexo desconhecido: ") + part, std::nullopt;
            // Duplicates are dropped and the first order is kept: "V,I,V" gives the index of V,
            // then of I.
            if (std::find(o.annexes.begin(), o.annexes.end(), found) == o.annexes.end())
                o.annexes.push_back(found);
        }
    }
    if (all) {
        o.annexes.clear();
        for (int k = 0; k < static_cast<int>(reports::listaAnexos().size()); ++k) o.annexes.push_back(k);
    }
    // This is true when both --entity and --consolidated are given, or when neither is.
    if (o.consolidated == (o.entity > 0))
        return error = QStringLiteral("informe --entity N ou --consolidated"), std::nullopt;
    if (o.from.isValid() != o.to.isValid())
        return error = QStringLiteral("o período precisa de --from e --to"), std::nullopt;
    if (o.from.isValid() && o.from > o.to)
        return error = QStringLiteral("a data inicial é posterior à final"), std::nullopt;
    // With neither a month nor a period there is nothing to print.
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
    // The entity is padded to two digits: 3 gives "03", and consolidated passes 0, giving "00".
    QString name = QStringLiteral("ANEXO_%1_%2_").arg(roman).arg(entity, 2, 10, QLatin1Char('0'));
    // A period replaces the month in the name. Without one, month 3 of 2019 gives "032019".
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
        // Bad arguments print the problem and the usage, and answer 2 before any database is
        // opened.
        env.err << error << "\nuso:\n" << annexUsage() << Qt::flush;
        return 2;
    }
    const AnnexOptions& o = *parsed;
    try {
        // Opening the session can throw StartupError or db::Error; both are caught below and
        // answer 3.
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
        // FormShow gives the entity items and resets CodEmp to "00", so a consolidated run needs
        // no further selection.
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
        // Month m selects item m-1 of the month box, which is the item the dialog would show for
        // that month.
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
            // The collector is reset so that a report or warning from the previous annex cannot
            // carry over.
            collector = Collector();
            // from and to are invalid when not given, so the module then uses the month chosen
            // above.
            dialog.lstMunicipaisClick(index, o.from, o.to);
            if (!collector.printed) {
                // An annex that did not print only writes its warning, and the run goes on.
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
        // The output is flushed first so the lines of annexes already written are kept, then the
        // cancellation goes on to the caller.
        env.out.flush();
        throw;
    } catch (const FileSystemError& e) {
        env.out.flush();
        env.err << e.message() << Qt::endl;
        return 3;
    } catch (const StartupError& e) {
        // Carriage returns in the message become newlines so it reads correctly on a terminal.
        env.err << e.title() << ": " << QString(e.message()).replace(QLatin1Char('\r'), QLatin1Char('\n'))
                << Qt::endl;
        return 3;
    } catch (const db::Error& e) {
        env.err << QStringLiteral("Erro na Base de Dados: ") << e.message() << Qt::endl;
        return 3;
    } catch (const std::exception& e) {
        // Any other standard exception also ends the run with code 3.
        env.err << QStringLiteral("Erro: ") << QString::fromUtf8(e.what()) << Qt::endl;
        return 3;
    }
    env.out.flush();
    return 0;
}

}  // namespace tcepb::cli
