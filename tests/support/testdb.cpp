#include "support/testdb.h"

#include <QDir>
#include <QFile>
#include <memory>
#include <mutex>
#include <stdexcept>

#include "demo/schema.h"

namespace tcepb::test {
namespace {
const QString kAccounting = QStringLiteral("zelt.fdb");
const QString kCourtTables = QStringLiteral("tce_pcasp.fdb");

db::ConnectOptions local(const QString& path) {
    db::ConnectOptions o;
    o.database = path;
    o.user = QStringLiteral("SYSDBA");
    return o;
}
}  // namespace

// The copies are thrown away after each test: no need to wait for the disk on every commit.
void buildTemplate(const QString& dir) {
    QDir().mkpath(dir);
    for (const QString& name : {kAccounting, kCourtTables}) QFile::remove(dir + QLatin1Char('/') + name);
    auto accounting = local(dir + QLatin1Char('/') + kAccounting);
    accounting.forcedWrites = false;
    demo::createAccountingDatabase(accounting).close();
    auto court = local(dir + QLatin1Char('/') + kCourtTables);
    court.charset = QStringLiteral("WIN1252");
    court.forcedWrites = false;
    demo::createCourtTablesDatabase(court).close();
}

QString templateDir() {
    static std::once_flag once;
    static QString dir;
    static std::unique_ptr<TempDir> own;
    std::call_once(once, [] {
        const QString given = qEnvironmentVariable("TCEPB_TEMPLATE_DIR");
        if (!given.isEmpty() && QFile::exists(given + QLatin1Char('/') + kAccounting)) {
            dir = given;
            return;
        }
        own = std::make_unique<TempDir>(processTempDir());
        dir = own->path();
        buildTemplate(dir);
    });
    return dir;
}

TestDatabase::TestDatabase() {
    for (const QString& name : {kAccounting, kCourtTables}) {
        if (!QFile::copy(templateDir() + QLatin1Char('/') + name, m_dir.file(name)))
            throw std::runtime_error("cannot copy the template database");
        QFile::setPermissions(m_dir.file(name), QFile::ReadOwner | QFile::WriteOwner);
    }
}

db::ConnectOptions TestDatabase::options() const {
    return local(m_dir.file(kAccounting));
}

db::ConnectOptions TestDatabase::courtTablesOptions() const {
    auto o = local(m_dir.file(kCourtTables));
    o.charset = QStringLiteral("WIN1252");
    return o;
}

}  // namespace tcepb::test

namespace tcepb::test {

TestInstallation::TestInstallation(int year) : m_year(year) {
    QDir().mkpath(m_dir.file(QStringLiteral("ARQ%1").arg(year)));
    QDir().mkpath(m_dir.file(QStringLiteral("TABDEF")));
    for (const auto& [from, to] :
         {std::pair{kAccounting, accountingPath()}, std::pair{kCourtTables, courtTablesPath()}}) {
        if (!QFile::copy(templateDir() + QLatin1Char('/') + from, to))
            throw std::runtime_error("cannot copy the template database");
        QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
    }
    QFile ini(zeltIni());
    if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write ZELT.INI");
    ini.write(QStringLiteral("[ZELT]\r\nAno=%1\r\nServidor=\r\nCaminho_Base_Dados=%2/\r\n")
                  .arg(year)
                  .arg(root())
                  .toUtf8());
}

QString TestInstallation::accountingPath() const {
    return m_dir.file(QStringLiteral("ARQ%1/ZELT%1.FDB").arg(m_year));
}
QString TestInstallation::courtTablesPath() const {
    return m_dir.file(QStringLiteral("TABDEF/TCE_PCASP.FDB"));
}
db::Connection TestInstallation::openAccounting() const {
    return db::Connection::open(local(accountingPath()));
}

}  // namespace tcepb::test
