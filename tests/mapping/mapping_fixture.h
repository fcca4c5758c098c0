#pragma once
// The relationship editors on a real local installation made of the template databases: the
// client's row, the rows a test gives, a court sub-element table of the test's own in TABDEF/,
// and the session opened on it.
#include <QDir>
#include <QFile>
#include <memory>

#include "session/clientdataset.h"
#include "session/courttables.h"
#include "session/db/statement.h"
#include "session/tdm.h"
#include "support/testdb.h"

namespace tcepb::test {

struct SubElemento {
    const char* elemento;
    const char* sub;
    const char* descricao;
};

class EditorSession {
  public:
    explicit EditorSession(const QStringList& linhas = {}) {
        db::Connection c = inst.openAccounting();
        c.execute(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2019', 'TESTE', 'PB', 1)"));
        for (const QString& sql : linhas) c.execute(sql);
        c.close();
        dm = std::make_unique<Tdm>(inst.zeltIni());
    }
    QString tabelas() const { return inst.root() + QStringLiteral("/TABDEF/"); }

    void subElementos(const std::vector<SubElemento>& linhas) const {
        ClientDataSet t;
        t.addField(QStringLiteral("ELEMENTO"), FieldType::String, 2);
        t.addField(QStringLiteral("SUB"), FieldType::String, 2);
        t.addField(QStringLiteral("DESCRICAO"), FieldType::String, 256);
        for (const SubElemento& s : linhas)
            t.appendRow(
                {QString::fromUtf8(s.elemento), QString::fromUtf8(s.sub), QString::fromUtf8(s.descricao)});
        t.saveToFile(tabelas() + courttables::kSubElementos);
    }

    void executa(const QString& sql) const {
        db::Connection c = inst.openAccounting();
        c.execute(sql);
    }
    // The first column of the first row as text; "<null>" for NULL, "<none>" without a row.
    QString valor(const QString& sql) const {
        db::Connection c = inst.openAccounting();
        db::Transaction t = c.begin({.readOnly = true});
        db::Cursor cur = t.query(sql);
        if (!cur.next()) return QStringLiteral("<none>");
        const QString v = cur[0].isNull() ? QStringLiteral("<null>") : cur[0].toString();
        cur.close();
        t.commit();
        return v;
    }

    TestInstallation inst;
    std::unique_ptr<Tdm> dm;
};

}  // namespace tcepb::test
