#pragma once
// The expenditure fixture with what the files of earlier years' commitments read: a 3211
// expense entry (extra-budgetary), budgetary entries around the 8000 to 8999 range (and one of
// them on a 3211 account), last year's budget unit, and commitments dated last year that keep
// that unit in CODLO_ANT.
#include <QMap>
#include <QStringList>
#include <algorithm>

#include "common/print_qstring.h"
#include "despesa_fixture.h"

namespace tcepb::test {

class RestosFixture : public DespesaFixture {
  protected:
    void SetUp() override {
        DespesaFixture::SetUp();
        for (const char* sql : {
                 "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('01005', 'SECRETARIA EXTINTA', "
                 "'201001')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (950, 1, '02001', 'S', "
                 "'3211.01.0001')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (7999, 1, '02001', 'N', "
                 "'5339039')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (8000, 1, '02001', 'N', "
                 "'5339039')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (8999, 1, '02001', 'N', "
                 "NULL)",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (9000, 1, '02001', 'N', "
                 "'5339039')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (8001, 1, '02001', 'N', "
                 "'3211.01.0002')",
             })
            conn.execute(QString::fromLatin1(sql));
    }

    // A commitment of last year on `ficha`, with last year's unit.
    void restos(int pkemp, const QString& nempg, int ficha = 950,
                const QString& vadem = QStringLiteral("1000.00"), const db::Value& dtliq = db::Null{},
                const QString& catec = QStringLiteral("3.3.90.39.01"),
                const QDate& datae = QDate(2018, 11, 20)) {
        empenho(pkemp, nempg, ficha, catec, vadem, 1, 0, QStringLiteral("Servicos"), dtliq,
                QStringLiteral("001"), datae);
        conn.execute(QStringLiteral("UPDATE DESPES SET CODLO_ANT = '01005' WHERE PKEMP = ?"), {pkemp});
    }

    std::vector<QString> sortedRecords(Layout& layout) {
        std::vector<QString> r = records(layout);
        std::sort(r.begin(), r.end());
        return r;
    }
};

// A record laid out field by field: the base fields with a case's changes (1-based numbers).
inline QString campos(const QStringList& base, const QMap<int, QString>& changes = {}) {
    QString out;
    for (int i = 0; i < base.size(); ++i) out += changes.value(i + 1, base[i]);
    return out;
}

}  // namespace tcepb::test
