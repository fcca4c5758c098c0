#pragma once
// A small court file used only by the tests of the generator frame: the period's commitments of
// the run's entities, one 79-character record each, and one validation (the creditor's taxpayer
// number). It uses every part a real layout uses: entity filter, period literals, field kinds, an
// accented literal, RowErrors, and a side table prepared once.
#include <QString>

#include "export/columntext.h"
#include "export/layout.h"
#include "export/record.h"
#include "export/runparameters.h"

namespace tcepb::test {

class TestLayout : public Layout {
  public:
    // `failOnAmount`: the query divides by (VADEM - that amount), so the row with that amount makes
    // the database fail in the middle of the file.
    explicit TestLayout(QString fileName = QStringLiteral("Teste.txt"), int failOnAmount = 0)
        : m_failOn(failOnAmount) {
        m_identity.fileName = std::move(fileName);
        m_identity.statusLabel = QStringLiteral("99. TESTE ");
        m_identity.errorTag = QStringLiteral("TESTE");
        m_identity.errorSeq = 15;
        m_identity.checkBox = 11;
    }

    static const Record<db::Cursor>& record() {
        using F = Fields<db::Cursor>;
        static const Record<db::Cursor> r{
            F::code(7, [](const db::Cursor& c) { return columnText(c[QStringLiteral("NEMPG")]); }),
            F::date([](const db::Cursor& c) { return c[QStringLiteral("DATAE")].toDate(); }),
            F::value(16, [](const db::Cursor& c) { return c[QStringLiteral("VADEM")].toDecimal(); }),
            F::longText(20, [](const db::Cursor& c) { return columnText(c[QStringLiteral("PRODU")]); }),
            F::constant(14, QStringLiteral("Ação Pública")),
            F::code(14, [](const db::Cursor& c) { return columnText(c[QStringLiteral("INSMF")]); }),
        };
        return r;
    }

    const LayoutIdentity& identity() const override { return m_identity; }
    void setHonoursValidOnly(bool on) { m_identity.honoursValidOnly = on; }

    QString query(const RunParameters& p) const override {
        QString sql = QStringLiteral("SELECT A.NEMPG, A.DATAE, A.VADEM, A.PRODU, A.CODIF, C.INSMF");
        if (m_failOn != 0) sql += QStringLiteral(", 1 / (A.VADEM - %1) AS FALHA").arg(m_failOn);
        sql += QStringLiteral(
                   " FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA LEFT JOIN DESFOR C ON C.CODIF = "
                   "A.CODIF"
                   " WHERE (A.VADEM > 0)") +
               p.entityFilter(QStringLiteral("B")) + QStringLiteral(" AND (A.DATAE >= ") + p.firstDaySql() +
               QStringLiteral(" AND A.DATAE <= ") + p.lastDaySql() + QStringLiteral(")");
        if (m_failOn == 0) sql += QStringLiteral(" ORDER BY A.NEMPG");
        return sql;
    }

    void prepare(FileContext& context) override {
        ++prepared;
        m_names = context.transaction.prepare(QStringLiteral("SELECT NOME FROM DESFOR WHERE CODIF = ?"));
    }

    std::optional<QString> row(const db::Cursor& c, RowErrors& errors) override {
        ++rows;
        if (columnText(c[QStringLiteral("INSMF")]).trimmed().isEmpty()) {
            QString name;
            db::Cursor n = m_names.open({c[QStringLiteral("CODIF")].toInt()});
            if (n.next()) name = n[0].toString();
            errors.add(columnText(c[QStringLiteral("CODIF")]),
                       QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO: ") + name,
                       QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
        }
        return record().form(c);
    }

    void finish() noexcept override {
        ++finished;
        m_names = db::Statement();
    }

    int prepared = 0;
    int rows = 0;
    int finished = 0;

  private:
    LayoutIdentity m_identity;
    int m_failOn;
    db::Statement m_names;
};

}  // namespace tcepb::test
