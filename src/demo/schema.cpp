#include "demo/schema.h"

#include <QFile>
#include <stdexcept>

#include "session/db/script.h"

// The demo's files are compiled into the core library; a static library must register them.
static void registerDemoResources() { Q_INIT_RESOURCE(demo); }

namespace tcepb::demo {

void ensureResources() {
    static const bool done = (registerDemoResources(), true);
    (void)done;
}

namespace {

QString resource(const QString& name) {
    ensureResources();
    QFile f(QStringLiteral(":/demo/schema/") + name);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("schema script missing: " + name.toStdString());
    return QString::fromUtf8(f.readAll());
}

db::Connection create(const db::ConnectOptions& options, const QString& script) {
    db::Connection c = db::Connection::create(options, QStringLiteral("WIN1252"));
    try {
        db::runScript(c, script);
    } catch (...) {
        c.drop();  // never leave a half-built database behind
        throw;
    }
    return c;
}

}  // namespace

QString accountingSchemaScript() { return resource(QStringLiteral("zelt.sql")); }
QString courtTablesSchemaScript() { return resource(QStringLiteral("tce_pcasp.sql")); }

db::Connection createAccountingDatabase(const db::ConnectOptions& options) {
    return create(options, accountingSchemaScript());
}

db::Connection createCourtTablesDatabase(const db::ConnectOptions& options) {
    return create(options, courtTablesSchemaScript());
}

}  // namespace tcepb::demo
