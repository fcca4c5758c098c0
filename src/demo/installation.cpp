#include "demo/installation.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "demo/generator.h"
#include "demo/schema.h"
#include "session/connections.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "session/queryloader.h"

namespace tcepb::demo {
namespace {

void say(const DemoOptions& o, const QString& line) {
    if (o.progress) o.progress(line);
}

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

db::ConnectOptions localOptions(const QString& path, const QString& charset) {
    db::ConnectOptions o = sessionConnectOptions(path);
    o.charset = charset;
    // Built without waiting for the disk on every commit (many times faster); the finished
    // database gets forced writes back (restoreForcedWrites).
    o.forcedWrites = false;
    return o;
}

void restoreForcedWrites(db::ConnectOptions o) {
    o.forcedWrites = true;
    db::Connection::open(o).close();
}

// The indexes that back no key: switched off while the year's rows go in and built once at the
// end (one sort each instead of an update per row), which makes a large demo much faster to
// create. The rows are the same either way.
QStringList secondaryIndexes(db::Connection& c) {
    QStringList names;
    db::Transaction t = c.begin({.readOnly = true});
    {
        db::Cursor q = t.query(QStringLiteral(
            "SELECT TRIM(I.RDB$INDEX_NAME) FROM RDB$INDICES I WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 "
            "AND COALESCE(I.RDB$INDEX_INACTIVE, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
            "RDB$RELATION_CONSTRAINTS R "
            "WHERE R.RDB$INDEX_NAME = I.RDB$INDEX_NAME) ORDER BY I.RDB$INDEX_NAME"));
        while (q.next()) names << q[0].toString();
    }
    t.commit();
    return names;
}

void setIndexesActive(db::Connection& c, const QStringList& names, bool active) {
    db::Transaction t = c.begin();
    for (const QString& name : names)
        t.executeImmediate(QStringLiteral("ALTER INDEX %1 %2")
                               .arg(name, active ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
    t.commit();
}

void writeZeltIni(const QString& path, const QString& finalFolder, int year) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail(QStringLiteral("Não foi possível gravar ") + path);
    const QString base = QDir(finalFolder).absolutePath() + QLatin1Char('/');
    const QString text = QStringLiteral(
                             "[ZELT]\r\n"
                             "Ano=%1\r\n"
                             "Servidor=\r\n"
                             "SO_Servidor=LINUX\r\n"
                             "Caminho_Base_Dados=%2\r\n"
                             "Diretorio_Servidor=\r\n"
                             "TERMINAL_SERVICES=N\r\n")
                             .arg(year)
                             .arg(base);
    f.write(text.toUtf8());
}

void copyCourtTables(const QString& tabdef) {
    ensureResources();
    QDirIterator it(QStringLiteral(":/demo/tabdef"));
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = tabdef + QLatin1Char('/') + QFileInfo(from).fileName();
        if (!QFile::copy(from, to)) fail(QStringLiteral("Não foi possível gravar ") + to);
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}

}  // namespace

QString demoZeltIni(const QString& folder) {
    return QDir(folder).absoluteFilePath(QStringLiteral("ZELT.INI"));
}

void createDemo(const DemoOptions& options) {
    const QString finalDir = QDir(options.folder).absolutePath();
    if (options.year < 2000 || options.year > 2099)
        fail(QStringLiteral("Ano inválido: %1").arg(options.year));
    if (options.scale < 1) fail(QStringLiteral("Escala inválida: %1").arg(options.scale));
    const bool exists = QFileInfo::exists(finalDir);
    if (exists && !QDir(finalDir).isEmpty()) {
        if (!QFileInfo::exists(demoZeltIni(finalDir)))
            fail(QStringLiteral("A pasta ") + finalDir +
                 QStringLiteral(" já existe e não é uma instalação de demonstração; escolha outra pasta."));
        if (!options.rebuild)
            fail(QStringLiteral("Já existe uma instalação de demonstração em ") + finalDir +
                 QStringLiteral("; use --rebuild para refazê-la."));
    }

    // Everything is built beside the final folder and moved into place at the end.
    const QString staging = finalDir + QStringLiteral(".building");
    QDir(staging).removeRecursively();
    const QString yearDir = staging + QStringLiteral("/ARQ%1").arg(options.year);
    const QString tabdef = staging + QStringLiteral("/TABDEF");
    if (!QDir().mkpath(yearDir) || !QDir().mkpath(tabdef))
        fail(QStringLiteral("Não é possível criar o diretório: ") + staging);
    try {
        writeZeltIni(staging + QStringLiteral("/ZELT.INI"), finalDir, options.year);
        copyCourtTables(tabdef);
        const GeneratorOptions g{options.year, options.scale, options.seed};

        say(options, QStringLiteral("Criando a base de dados de tabelas do TCE (TCE_PCASP.FDB)..."));
        {
            const auto o = localOptions(tabdef + QStringLiteral("/TCE_PCASP.FDB"), QStringLiteral("WIN1252"));
            db::Connection c = createCourtTablesDatabase(o);
            generateCourtTablesData(c, g);
            c.close();
            restoreForcedWrites(o);
        }
        say(options,
            QStringLiteral("Criando a base de dados do exercício (ZELT%1.FDB)...").arg(options.year));
        {
            const auto o = localOptions(yearDir + QStringLiteral("/ZELT%1.FDB").arg(options.year), {});
            db::Connection c = createAccountingDatabase(o);
            const QStringList indexes = secondaryIndexes(c);
            setIndexesActive(c, indexes, false);
            generateAccountingData(c, g);
            setIndexesActive(c, indexes, true);
            c.close();
            restoreForcedWrites(o);
        }
    } catch (...) {
        QDir(staging).removeRecursively();
        throw;
    }

    const QString old = finalDir + QStringLiteral(".old");
    QDir(old).removeRecursively();
    if (exists && !QDir().rename(finalDir, old))
        fail(QStringLiteral("Não foi possível substituir ") + finalDir);
    if (!QDir().rename(staging, finalDir)) {
        if (exists) QDir().rename(old, finalDir);
        fail(QStringLiteral("Não foi possível mover a instalação para ") + finalDir);
    }
    QDir(old).removeRecursively();
    say(options, QStringLiteral("Instalação de demonstração pronta em ") + finalDir);
}

}  // namespace tcepb::demo
