#include "demo/schema.h"

#include <QFile>
#include <stdexcept>

#include "session/db/script.h"
#include "session/db/statement.h"

// The demo's files are compiled into the core library; a static library must register them.
static void registerDemoResources() {
    Q_INIT_RESOURCE(demo);
}

namespace tcepb::demo {

void ensureResources() {
    static const bool done = (registerDemoResources(), true);
    (void)done;
}

namespace {

QString resource(const QString& name) {
    ensureResources();
    QFile f(QStringLiteral(":/demo/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("schema script missing: " + name.toStdString());
    return QString::fromUtf8(f.readAll());
}

// The suite grants its objects to the users of every module; a demo or test database lets any
// user work, whoever created it (an embedded attachment still checks SQL privileges).
void grantToPublic(db::Connection& c) {
    QStringList grants;
    {
        db::Transaction t = c.begin({.readOnly = true});
        db::Cursor q = t.query(QStringLiteral(
            "SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (q.next()) grants << QStringLiteral("GRANT ALL ON %1 TO PUBLIC").arg(q[0].toString());
        db::Cursor p = t.query(QStringLiteral(
            "SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (p.next())
            grants << QStringLiteral("GRANT EXECUTE ON PROCEDURE %1 TO PUBLIC").arg(p[0].toString());
        db::Cursor g = t.query(QStringLiteral(
            "SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
        while (g.next())
            grants << QStringLiteral("GRANT USAGE ON SEQUENCE %1 TO PUBLIC").arg(g[0].toString());
        t.commit();
    }
    db::runScript(c, grants.join(QStringLiteral(";\n")));
}

db::Connection create(const db::ConnectOptions& options, const QString& script) {
    db::Connection c = db::Connection::create(options, QStringLiteral("WIN1252"));
    try {
        db::runScript(c, script);
        grantToPublic(c);
    } catch (...) {
        c.drop();  // never leave a half-built database behind
        throw;
    }
    return c;
}

}  // namespace

QString accountingSchemaScript() {
    return resource(QStringLiteral("zelt.sql"));
}
QString courtTablesSchemaScript() {
    return resource(QStringLiteral("tce_pcasp.sql"));
}

db::Connection createAccountingDatabase(const db::ConnectOptions& options) {
    return create(options, accountingSchemaScript());
}

db::Connection createCourtTablesDatabase(const db::ConnectOptions& options) {
    return create(options, courtTablesSchemaScript());
}

}  // namespace tcepb::demo
