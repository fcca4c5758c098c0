#pragma once
// The generator frame, written once for every court file, and the two operations through which
// the generators feed the dialog (AtualizaStatus, RegistraErro). One ExportRun serves one run.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "session/db/connection.h"
#include "session/db/transaction.h"

namespace tcepb {

class ErrorLog;
class RecordWriter;
class ExportView;
class Layout;
class StatusList;
struct RunParameters;

class ExportRun {
  public:
    ExportRun(db::Connection& connection, RunParameters& parameters, ExportView& view, StatusList& status,
              ErrorLog& errors);

    ~ExportRun();

    // With publishing held, a complete file waits under its temporary name until publish(): the
    // driver names the run's files only once the run's marks are in the database, so a run that
    // fails on the way leaves neither a new file nor a mark (an older file of that name stays).
    // Without it (the default), each file takes its name as soon as it is complete.
    void holdPublishing(bool hold) { m_hold = hold; }
    // Gives every held file its name; a file whose rule was broken removes an older file of its
    // name instead, so that no earlier run's file passes for this one. Throws ExportError; a file
    // that could not take its name, and every one after it, is then listed "Não Gerado".
    void publish();
    // Drops every held file; older files of those names stay as they were. Their status lines
    // become "Não Gerado" (no file of theirs is on disk), unless `keepLines`: a check, whose files
    // are never kept, leaves each line showing what its file held.
    void discard(bool keepLines = false) noexcept;

    // With a transaction given, every file runs its steps in it and commits nothing: the owner
    // decides what becomes of them (a check rolls it back). Null (the default): each file runs in
    // a transaction of its own, committed when the file is complete.
    void runInside(db::Transaction* transaction) { m_shared = transaction; }

    // The court's code tables folder (the "TD" path), handed to the layouts.
    void setTablesFolder(const QString& folder) { m_tablesFolder = folder; }
    // TCEPBPARAM.INI, read for the error panel's share on the first error of the run.
    void setParametersFile(const QString& path) { m_parametersFile = path; }
    // The export module's window commands ("AGUARDE_SALVANDO", "LIBERA_A"), handed to the layouts.
    void setCreate(std::function<void(const QString& comando)> create) { m_create = std::move(create); }

    // One file:
    //  1. status line in state "2";
    //  2. any file of that name removed, the records go to a temporary file;
    //  3. the layout's status label, the per-file progress reset;
    //  4. in a transaction of the file's own, the layout's step before the query (Layout::before),
    //     which may end the file here: no file under the court's name, state "0" when it
    //     registered errors, else "3"; otherwise the layout's writing label (when it has one) and
    //     its query opened, its values bound;
    //  5. no row: state "3" and an empty file;
    //  6. rows: the run has produced data, the layout prepares, its leading record, each row
    //     validated and written (a failed validation makes the state "0"), the per-file progress
    //     moving, then its trailing record;
    //  7. overall progress, the file takes its name, the status line gets the final state;
    //  8. the window handles pending events; a press on "Cancelar" throws ExportCancelled here,
    //     so a stop always falls between two files.
    // A database or file error propagates, leaves no new file under the court's name (an older
    // one stays as it was) and marks the file's status line "Não Gerado".
    void generate(Layout& layout);
    // Every layout in order, after setting the overall progress to their count.
    void generate(const std::vector<Layout*>& layouts);

    // Adds the error to the log unless its key is there, and raises the run's error flag; the
    // first error of the run opens the error panel.
    bool RegistraErro(int seq, const QString& tipo, const QString& id, const QString& erro,
                      const QString& solucao);
    void AtualizaStatus(const QString& name, const QString& state);
    void AtualizaStatus(const QString& name, const QString& state, const QString& written);

    RunParameters& parameters() { return m_parameters; }

  private:
    void writeFile(Layout& layout, const QString& name);
    // A complete file (or, without a writer, the name of a rejected one) waiting for publish().
    struct Pending {
        std::unique_ptr<RecordWriter> writer;
        QString rejected;
        int line = -1;  // its status line
    };
    // The status lines of held files that will not take their names.
    void notPublished(const std::vector<Pending>& pending, std::size_t from) noexcept;

    db::Connection& m_connection;
    RunParameters& m_parameters;
    ExportView& m_view;
    StatusList& m_status;
    ErrorLog& m_errors;
    QString m_tablesFolder;
    QString m_parametersFile;
    std::function<void(const QString&)> m_create;
    bool m_hold = false;
    db::Transaction* m_shared = nullptr;
    std::vector<Pending> m_pending;
};

}  // namespace tcepb
