/*
 * Builds the demo installation once per test binary, in a temporary folder that stays for the rest
 * of the process, and gives each DemoCopia a full copy of it in a temporary folder of its own. The
 * copy's ZELT.INI is rewritten so that each path to the original points to the copy. Tests change
 * the copy's files, or its 2019 database through executa, and read single values back through
 * valor. Each of these calls opens a connection of its own.
 */
#pragma once
// The demo installation, built once per test binary and copied for each test that changes it
// (its ZELT.INI pointed at the copy).
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "demo/installation.h"
#include "session/db/connection.h"
#include "session/db/statement.h"
#include "support/testsupport.h"

namespace tcepb::test {

// The lambda runs on the first call only; the pointer it sets is never deleted, so the original
// folder outlives every copy made from it.
inline QString demoOriginal() {
    static TempDir* dir = [] {
        auto* d = new TempDir;
        demo::DemoOptions o;
        o.folder = d->file(QStringLiteral("demo"));
        demo::createDemo(o);
        return d;
    }();
    return dir->file(QStringLiteral("demo"));
}

class DemoCopia {
  public:
    // Copies first, then rewrites ZELT.INI, replacing every byte occurrence of the original
    // folder's path with the copy's.
    DemoCopia() {
        const QString origem = demoOriginal();
        copia(origem, raiz());
        QFile ini(zeltIni());
        ini.open(QIODevice::ReadOnly);
        QByteArray texto = ini.readAll();
        ini.close();
        texto.replace(origem.toUtf8(), raiz().toUtf8());
        ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
        ini.write(texto);
    }
    QString raiz() const { return m_dir.file(QStringLiteral("demo")); }
    QString zeltIni() const { return raiz() + QStringLiteral("/ZELT.INI"); }
    QString tabelas() const { return raiz() + QStringLiteral("/TABDEF/"); }
    db::Connection banco() const {
        db::ConnectOptions o;
        o.database = raiz() + QStringLiteral("/ARQ2019/ZELT2019.FDB");
        o.user = QStringLiteral("SYSDBA");
        return db::Connection::open(o);
    }
    void executa(const QString& sql) const {
        db::Connection c = banco();
        c.execute(sql);
    }
    QString valor(const QString& sql) const {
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

  private:
    // Recurses into subfolders. QFile::copy does not overwrite an existing file, and each copy
    // goes into a fresh temporary folder.
    static void copia(const QString& de, const QString& para) {
        QDir().mkpath(para);
        for (const QFileInfo& f : QDir(de).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (f.isDir())
                copia(f.filePath(), para + QLatin1Char('/') + f.fileName());
            else
                QFile::copy(f.filePath(), para + QLatin1Char('/') + f.fileName());
        }
    }
    TempDir m_dir;
};

}  // namespace tcepb::test
