#include "export/exportrun.h"

#include <QDir>

#include "common/atomicfile.h"
#include "common/cancellation.h"
#include "common/inifile.h"
#include "export/columntext.h"
#include "export/errorlog.h"
#include "export/exporterror.h"
#include "export/exportview.h"
#include "export/layout.h"
#include "export/recordwriter.h"
#include "export/runparameters.h"
#include "export/statuslist.h"

namespace tcepb {

void RowErrors::add(const QString& id, const QString& erro, const QString& solucao) {
    add(m_identity.errorSeq, id, erro, solucao);
}

void RowErrors::add(int seq, const QString& id, const QString& erro, const QString& solucao) {
    m_run.RegistraErro(seq, m_identity.errorTag, id, erro, solucao);
    m_failed = true;
}

ExportRun::ExportRun(db::Connection& connection, RunParameters& parameters, ExportView& view,
                     StatusList& status, ErrorLog& errors)
    : m_connection(connection), m_parameters(parameters), m_view(view), m_status(status), m_errors(errors) {}

ExportRun::~ExportRun() = default;

void ExportRun::publish() {
    std::vector<Pending> pending = std::move(m_pending);
    m_pending.clear();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        Pending& p = pending[i];
        try {
            if (p.writer) {
                p.writer->commit();
            } else {
                int code = 0;
                if (!removeFile(p.rejected, &code))
                    throw ExportError(
                        QStringLiteral("Não foi possível apagar o arquivo %1: %2")
                            .arg(QDir::toNativeSeparators(p.rejected), systemErrorReason(code)));
            }
        } catch (...) {
            notPublished(pending, i);  // their temporary files go with `pending`
            throw;
        }
    }
}

void ExportRun::discard(bool keepLines) noexcept {
    if (!keepLines) notPublished(m_pending, 0);
    m_pending.clear();  // each writer removes its temporary file
}

void ExportRun::notPublished(const std::vector<Pending>& pending, std::size_t from) noexcept {
    try {
        for (std::size_t i = from; i < pending.size(); ++i)
            if (pending[i].writer) m_status.naoGerado(pending[i].line);
    } catch (...) {
        // The window could not show the change; the run's own failure is what the user is told.
    }
}

bool ExportRun::RegistraErro(int seq, const QString& tipo, const QString& id, const QString& erro,
                             const QString& solucao) {
    const bool first = m_errors.isEmpty();
    if (!m_errors.RegistraErro(seq, tipo, id, erro, solucao)) return false;
    m_parameters.errorFlag = true;
    if (first && !m_parametersFile.isEmpty())
        m_view.splitter(Comando::MOSTRAR, errorPanelShare(IniFile(m_parametersFile)));
    return true;
}

void ExportRun::AtualizaStatus(const QString& name, const QString& state) {
    AtualizaStatus(name, state, QString());
}

void ExportRun::AtualizaStatus(const QString& name, const QString& state, const QString& written) {
    m_status.setOutputFolder(m_parameters.outputFolder());
    m_status.AtualizaStatus(name, state, written);
}

void ExportRun::generate(const std::vector<Layout*>& layouts) {
    m_view.progress(Barra::GTodos, Comando::INICIAL, static_cast<int>(layouts.size()));
    for (Layout* layout : layouts) generate(*layout);
}

namespace {
// Calls the layout's finish() however the file ends.
struct FinishGuard {
    Layout& layout;
    ~FinishGuard() { layout.finish(); }
};
}  // namespace

void ExportRun::generate(Layout& layout) {
    // Every amount of the file, its size in the status list included, with the run's separator.
    const RunSeparator separator(m_parameters.decimalSeparator);
    const LayoutIdentity& identity = layout.identity();
    // The unit code is typed by the user and names the file: it must not lead outside the folder.
    if (!m_parameters.unitUsableInFileName())
        throw ExportError(QStringLiteral("Unidade Gestora Inválida: \"%1\".").arg(m_parameters.unit));
    const QString name = m_parameters.displayName(identity.fileName);

    AtualizaStatus(name, QStringLiteral("2"));
    try {
        writeFile(layout, name);
    } catch (...) {
        // The file was not written (its temporary file is gone, an older one is untouched): its
        // line says so instead of staying "being written".
        m_status.falhou();
        throw;
    }

    m_view.processEvents();
    if (m_parameters.cancelRequested || cancellation::requested()) throw ExportCancelled();
}

void ExportRun::writeFile(Layout& layout, const QString& name) {
    const LayoutIdentity& identity = layout.identity();
    QString state = QStringLiteral("1");
    const QString path = m_parameters.filePath(identity.fileName);
    removeStaleTemporaries(m_parameters.outputFolder());  // what a killed run left behind
    auto writer = std::make_unique<RecordWriter>(path);

    m_view.label(Rotulo::Status, Comando::TEXTO, identity.statusLabel);
    // The cursor streams its rows, so their count is not known beforehand.
    m_view.progress(Barra::GParte, Comando::INICIAL, 0);

    FinishGuard guard{layout};
    db::Transaction own;
    if (!m_shared) own = m_connection.begin();
    db::Transaction& transaction = m_shared ? *m_shared : own;
    FileContext context{transaction, m_parameters, m_tablesFolder, &m_view, m_create};
    RowErrors checkErrors(*this, identity);
    const bool endedEarly = !layout.before(context, checkErrors);
    // A record of the layout (a row's, or one before or after the rows), with its failures.
    const auto write = [&](const std::optional<QString>& record, const RowErrors& errors) {
        if (errors.failed()) state = QStringLiteral("0");
        if (record && !(identity.honoursValidOnly && m_parameters.validOnly && errors.failed()))
            writer->write(*record);
    };
    if (endedEarly) {
        // Ended before its query: the empty file is rejected like one with broken rules, so no
        // file of the court's name is left, and the line says why.
        state = checkErrors.failed() ? QStringLiteral("0") : QStringLiteral("3");
    } else {
        if (!identity.writingLabel.isEmpty())
            m_view.label(Rotulo::Status, Comando::TEXTO, identity.writingLabel);
        db::Cursor cursor =
            transaction.query(layout.query(m_parameters), layout.queryParameters(m_parameters));
        bool anyRow = false;
        while (cursor.next()) {
            if (!anyRow) {
                anyRow = true;
                m_parameters.producedData = true;
                layout.prepare(context);
                RowErrors errors(*this, identity);
                write(layout.leadingRecord(context, errors), errors);
            }
            RowErrors errors(*this, identity);
            write(layout.row(cursor, errors), errors);
            m_view.progress(Barra::GParte, Comando::INCREMENTA);
        }
        if (anyRow) {
            RowErrors errors(*this, identity);
            write(layout.trailingRecord(context, errors), errors);
        } else {
            state = QStringLiteral("3");
        }
    }
    m_view.progress(Barra::GTodos, Comando::INCREMENTA);
    // The file is complete on disk before the layout's own marks (the journal's numbering) are
    // committed, and takes its name after them: a file that cannot be written leaves the database
    // as it was, and a refused commit leaves no file under the court's name.
    writer->complete();
    if (!m_shared) transaction.commit();
    // The status line reads the file where it is; a rejected file is deleted there.
    AtualizaStatus(name, state, writer->temporaryPath());
    Pending pending;
    pending.line = m_status.current();
    if (state == QLatin1String("0") || endedEarly)
        pending.rejected = path;
    else
        pending.writer = std::move(writer);
    m_pending.push_back(std::move(pending));
    if (!m_hold) publish();
}

}  // namespace tcepb
