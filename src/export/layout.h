#pragma once
// A court file as the generator frame sees it: its identity, its query, and what it does with
// each row (validations and record). The frame (ExportRun::generate) does everything else.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "export/arquivossagres.h"
#include "export/recordtable.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "session/db/value.h"

namespace tcepb {

class ExportRun;
class ExportView;
struct RunParameters;

struct LayoutIdentity {
    QString fileName;               // "Empenhos.txt"
    QString statusLabel;            // "12. EMPENHOS "
    QString errorTag;               // TIPO of its errors: "EMPENHOS"
    int errorSeq = 0;               // SEQ of its errors unless a validation gives another
    int checkBox = -1;              // Ch0 to Ch40
    bool honoursValidOnly = false;  // a row that failed is left out under "Exportar Apenas Registros Válidos"
    // Shown in place of statusLabel once the step before the query is done and the file is being
    // written ("31. DIARIOFINANCEIRO" while numbering, "35. DIARIOFINANCEIRO" while writing); empty:
    // statusLabel stays.
    QString writingLabel = {};
};

// The validations of one row report their failures here: each goes to RegistraErro under the
// layout's tag, and the file's state becomes "0".
class RowErrors {
  public:
    RowErrors(ExportRun& run, const LayoutIdentity& identity) : m_run(run), m_identity(identity) {}

    // With the layout's usual SEQ, or with another.
    void add(const QString& id, const QString& erro, const QString& solucao);
    void add(int seq, const QString& id, const QString& erro, const QString& solucao);
    bool failed() const { return m_failed; }

  private:
    ExportRun& m_run;
    const LayoutIdentity& m_identity;
    bool m_failed = false;
};

// What a layout gets once per file: before its query (before()) and, when the query has rows,
// before the first row (prepare()).
struct FileContext {
    db::Transaction& transaction;  // the file's transaction: prepare side statements here, once
    const RunParameters& parameters;
    QString tablesFolder;        // the court's code tables
    ExportView* view = nullptr;  // the run's window, for a message to the user; none in some tests
    // The export module's window commands (_Create: "AGUARDE_SALVANDO" shows the wait window,
    // "LIBERA_A" releases it); none in some tests.
    std::function<void(const QString& comando)> create = {};
};

class Layout {
  public:
    virtual ~Layout() = default;

    virtual const LayoutIdentity& identity() const = 0;
    // The main query, with the run's period as date literals and the entity filter on the
    // layout's alias.
    virtual QString query(const RunParameters& parameters) const = 0;
    // The values bound to the query's "?" markers, in order: text the user typed (the court unit
    // code) is bound, never pasted into the statement.
    virtual db::Params queryParameters(const RunParameters& parameters) const {
        (void)parameters;
        return {};
    }
    // Once per file, before the query is opened: a check that may end the file early. Returning
    // false ends it there: no query, no record, nothing under the court's name (an older file of
    // that name is removed as for any rejected file); its state is "0" when the check registered
    // errors through `errors`, else "3". The run goes on with the next file.
    virtual bool before(FileContext& context, RowErrors& errors) {
        (void)context;
        (void)errors;
        return true;
    }
    // Once per file, before the first row: load the side tables, prepare the side statements.
    virtual void prepare(FileContext& context) { (void)context; }
    // One row: its validations, then its record (nothing when the row has none).
    virtual std::optional<QString> row(const db::Cursor& row, RowErrors& errors) = 0;
    // Only when the query has rows: a record written before the first row's (after prepare()) and
    // one written after the last row's. Their failures count as a row's do.
    virtual std::optional<QString> leadingRecord(FileContext& context, RowErrors& errors) {
        (void)context;
        (void)errors;
        return std::nullopt;
    }
    virtual std::optional<QString> trailingRecord(FileContext& context, RowErrors& errors) {
        (void)context;
        (void)errors;
        return std::nullopt;
    }
    // The file's record tables, the usual record first: a file whose records are not all alike
    // (a fixed first line) lists each table. Empty for a layout whose table is not described.
    virtual std::vector<RecordTable> recordTables() const { return {}; }
    // After the file, written or not: release what prepare() took.
    virtual void finish() noexcept {}
};

// What the layouts of one file each share: the identity is the class's kIdentity (defined beside
// its record table in the layout's .cpp), the files table builds it through create(), and it
// keeps the export module's services for its rows.
template <class Derived>
class LayoutOf : public Layout {
  public:
    LayoutOf() = default;
    explicit LayoutOf(LayoutServices services) : m_services(std::move(services)) {}

    const LayoutIdentity& identity() const override { return Derived::kIdentity; }
    static std::unique_ptr<Layout> create(const LayoutServices& services) {
        return std::make_unique<Derived>(services);
    }

  protected:
    LayoutServices m_services;
};

}  // namespace tcepb
