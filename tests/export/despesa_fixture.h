#pragma once
// A small database for the files of the expenditure cycle: two entities of one court unit (the
// second with a seven-digit court code), a budget unit, budgetary, prior-year and extra-budget
// entries, two suppliers (one without CPF/CNPJ), sources of funds with and without the court's
// code, and helpers that add commitments, liquidations, payments and receipts.
#include <gtest/gtest.h>

#include <QFile>

#include "common/regional.h"
#include "export/arquivossagres.h"
#include "export/codigoug.h"
#include "export/errorlog.h"
#include "export/exportrun.h"
#include "export/layout.h"
#include "export/runparameters.h"
#include "export/statuslist.h"
#include "recording_view.h"
#include "support/testdb.h"

namespace tcepb::test {

class DespesaFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        regional::setDecimalSeparator(QLatin1Char(','));
        for (const char* sql : {
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, "
                 "1)",
                 "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'FUNDO', 2010011, 3)",
                 "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('02001', 'SECRETARIA', '201001')",
                 // 10 budgetary; 11 prior-year (3211); 12 extra-budget; 13 a unit missing from
                 // TABUNIDADE; 20 the entity whose court code is too long.
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (10, 1, '02001', 'N', "
                 "'3311')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, BALCO) VALUES (11, 1, '02001', 'N', "
                 "'32110101')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (12, 1, '02001', 'S')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (13, 1, '09999', 'N')",
                 "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA) VALUES (20, 2, '02001', 'N')",
                 "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '01.234.567/0001-89', 'FORNECEDOR A')",
                 "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (2, NULL, 'SEM DOCUMENTO')",
                 "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
                 "VALUES ('001', '001', 'RECURSOS ORDINARIOS', '1001')",
                 "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGONOME, VINCODIGO_TCE) "
                 "VALUES ('001', '002', 'CONVENIO', NULL)",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.01', '3.3.90.39.01')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.1.90.11.01', '3.1.90.11.01')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.1.91.13.01', '3.1.91.13.01')",
                 "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.30.01', '3.3.90.30.01')",
             })
            conn.execute(QString::fromLatin1(sql));
        params.year = QStringLiteral("2019");
        params.unit = QStringLiteral("201001");
        params.folder = out.path() + QLatin1Char('/');
        params.firstDay = QDate(2019, 3, 1);
        params.lastDay = QDate(2019, 3, 31);
        params.entities = {1, 2};
    }
    void TearDown() override { regional::clearDecimalSeparator(); }

    // A commitment (positive amount) or, with `pkempa`, a reversal of one (negative amount).
    void empenho(int pkemp, const QString& nempg, int ficha = 10,
                 const QString& catec = QStringLiteral("3.3.90.39.01"),
                 const QString& vadem = QStringLiteral("1000.00"), int codif = 1, int pkempa = 0,
                 const db::Value& produ = db::Value(QStringLiteral("Servicos")),
                 const db::Value& dtliq = db::Null{}, const QString& vincodigo = QStringLiteral("001"),
                 const QDate& datae = QDate(2019, 3, 5)) {
        conn.execute(
            QStringLiteral(
                "INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, FICHA, CATEC, DATAE, VADEM, PRODU, "
                "CODIF, DTLIQ, VINGRUPO, VINCODIGO) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '001', ?)"),
            {pkemp, pkempa ? db::Value(pkempa) : db::Value(db::Null{}), nempg, ficha, catec, datae,
             *Decimal::parse(vadem), produ, codif, dtliq, vincodigo});
    }
    // A liquidation event of a commitment; a negative amount is a reversal of `numsuba`.
    void liquidacao(int pkemp, int numsub, const QString& vadem, const QDate& datae = QDate(2019, 3, 10),
                    const db::Value& numsuba = db::Null{}, const db::Value& tipoFolha = db::Null{},
                    const db::Value& produ = db::Null{}) {
        conn.execute(QStringLiteral(
                         "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, TCMCE_TIPOFOLHA, PRODU) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {pkemp, numsub, numsuba, datae, *Decimal::parse(vadem), tipoFolha, produ});
    }

    // Each row of the layout's query as the layout forms it (empty when it forms none), with the
    // errors it added.
    struct Formed {
        QString record;
        bool written = false;
        std::vector<ErrorRecord> errors;
    };
    std::vector<Formed> formAll(Layout& layout) {
        std::vector<Formed> formed;
        db::Transaction t = conn.begin();
        {
            db::Cursor c = t.query(layout.query(params));
            bool prepared = false;
            while (c.next()) {
                if (!prepared) {
                    FileContext context{t, params, tables.path() + QLatin1Char('/')};
                    layout.prepare(context);
                    prepared = true;
                }
                const int before = errors.count();
                RowErrors rowErrors(run, layout.identity());
                Formed f;
                const std::optional<QString> r = layout.row(c, rowErrors);
                f.written = r.has_value();
                f.record = r.value_or(QString());
                for (int i = before; i < errors.count(); ++i) f.errors.push_back(errors.record(i));
                formed.push_back(f);
            }
            layout.finish();
        }
        t.commit();
        return formed;
    }
    std::vector<QString> records(Layout& layout) {
        std::vector<QString> out;
        for (const Formed& f : formAll(layout))
            if (f.written) out.push_back(f.record);
        return out;
    }
    LayoutServices services() {
        LayoutServices s;
        s.codigoUG = [this](const QString& e) { return codigos.codigo(e, params.unit); };
        return s;
    }
    // The bytes of the file the frame wrote, "" when it is gone.
    QByteArray fileBytes(const QString& fileName) {
        QFile f(params.filePath(fileName));
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    }

    TestDatabase database;
    db::Connection conn = database.open();
    TempDir out;
    TempDir tables;
    RunParameters params;
    RecordingView view;
    StatusList status{&view};
    ErrorLog errors;
    ExportRun run{conn, params, view, status, errors};
    CodigosUG codigos{conn};
};

}  // namespace tcepb::test
