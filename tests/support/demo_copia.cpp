#include "support/demo_copia.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "demo/installation.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"

namespace tcepb::test {

QString demoOriginal() {
    // In the process's folder: a test's own temporary folder goes when that test ends.
    static TempDir dir(processTempDir());
    static const QString folder = [] {
        demo::DemoOptions o;
        o.folder = dir.file(QStringLiteral("demo"));
        demo::createDemo(o);
        return o.folder;
    }();
    return folder;
}

DemoCopia::DemoCopia() {
    const QString origem = demoOriginal();
    QDirIterator it(origem, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString alvo = raiz() + path.mid(origem.size());
        const bool ok = it.fileInfo().isDir()
                            ? QDir().mkpath(alvo)
                            : QDir().mkpath(QFileInfo(alvo).path()) && QFile::copy(path, alvo);
        if (!ok) throw std::runtime_error("cannot copy the demo installation to " + alvo.toStdString());
    }
    QFile ini(zeltIni());
    if (!ini.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the copy's ZELT.INI");
    QByteArray texto = ini.readAll();
    ini.close();
    texto.replace(QFile::encodeName(origem), QFile::encodeName(raiz()));
    if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate) || ini.write(texto) != texto.size())
        throw std::runtime_error("cannot write the copy's ZELT.INI");
}

db::Connection DemoCopia::banco() const {
    db::ConnectOptions o;
    o.database = caminhoBanco();
    o.user = QStringLiteral("SYSDBA");
    return db::Connection::open(o);
}

void DemoCopia::executa(const QString& sql) const {
    db::Connection c = banco();
    c.execute(sql);
}

QString DemoCopia::valor(const QString& sql) const {
    db::Connection c = banco();
    db::Transaction t = c.begin({.readOnly = true});
    db::Cursor cur = t.query(sql);
    const QString v = !cur.next()       ? QStringLiteral("<none>")
                      : cur[0].isNull() ? QStringLiteral("<null>")
                                        : cur[0].toString();
    cur.close();
    t.commit();
    return v;
}

}  // namespace tcepb::test
