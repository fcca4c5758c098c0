#pragma once
// The budget files on a real database: a fresh template copy per test, the run's parameters for
// March 2019 of entity 1 (court unit 201001), and helpers that form every row of a layout with the
// errors it added, or run the whole generator frame and read the file back.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/regional.h"
#include "export/arquivossagres.h"
#include "export/codigoug.h"
#include "export/errorlog.h"
#include "export/exportrun.h"
#include "export/layout.h"
#include "export/runparameters.h"
#include "export/statuslist.h"
#include "record_check.h"
#include "recording_view.h"
#include "support/testdb.h"

namespace tcepb::test {

// A text filled with blanks (or cut) to a field's width, and the unit placeholder of the records.
inline QString pad(const char* text, int width) {
    return QString::fromUtf8(text).leftJustified(width, QLatin1Char(' '), true);
}
inline const QString kZeros = QStringLiteral("000000");

// One row of a layout as it was formed: its record (empty when none) and its errors.
struct Formed {
    QString record;
    bool written = false;
    std::vector<ErrorRecord> errors;
};

class BudgetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        regional::setDecimalSeparator(QLatin1Char(','));
        params.year = QStringLiteral("2019");
        params.unit = QStringLiteral("201001");
        params.folder = out.path() + QLatin1Char('/');
        month(3);
        params.entities = {1};
    }
    void TearDown() override { regional::clearDecimalSeparator(); }

    void month(int m) {
        params.firstDay = QDate(2019, m, 1);
        params.lastDay = QDate(2019, m, QDate(2019, m, 1).daysInMonth());
    }
    void sql(const QString& statement, const db::Params& values = {}) { conn.execute(statement, values); }
    void sql(std::initializer_list<const char*> statements) {
        for (const char* s : statements) conn.execute(QString::fromUtf8(s));
    }

    LayoutServices services() {
        LayoutServices s;
        s.codigoUG = [this](const QString& e) { return codigos.codigo(e, params.unit); };
        return s;
    }

    // Every row of the layout's query, as the frame would form it (without writing a file).
    std::vector<Formed> formAll(Layout& layout) {
        std::vector<Formed> formed;
        db::Transaction t = conn.begin({.readOnly = true});
        {
            db::Cursor c = t.query(layout.query(params), layout.queryParameters(params));
            bool first = true;
            while (c.next()) {
                if (first) {
                    FileContext context{t, params, QString()};
                    layout.prepare(context);
                    first = false;
                }
                const int before = errors.count();
                RowErrors rowErrors(run, layout.identity());
                Formed f;
                const std::optional<QString> record = layout.row(c, rowErrors);
                f.written = record.has_value();
                f.record = record.value_or(QString());
                for (int i = before; i < errors.count(); ++i) f.errors.push_back(errors.record(i));
                formed.push_back(f);
            }
        }
        layout.finish();
        t.commit();
        return formed;
    }
    // The records alone, sorted: the queries ask for no order.
    QStringList records(Layout& layout) {
        QStringList r;
        for (const Formed& f : formAll(layout)) r << f.record;
        r.sort();
        return r;
    }

    // The whole frame: the file's bytes (empty when it is gone) and its status picture.
    QByteArray generate(Layout& layout, int* picture = nullptr) {
        run.generate(layout);
        if (picture) *picture = status.lines().back().picture;
        QFile f(params.filePath(layout.identity().fileName));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    bool fileExists(const Layout& layout) const {
        return QFileInfo::exists(params.filePath(layout.identity().fileName));
    }

    TestDatabase database;
    db::Connection conn = database.open();
    TempDir out;
    RunParameters params;
    RecordingView view;
    StatusList status{&view};
    ErrorLog errors;
    ExportRun run{conn, params, view, status, errors};
    CodigosUG codigos{conn};
};

}  // namespace tcepb::test
