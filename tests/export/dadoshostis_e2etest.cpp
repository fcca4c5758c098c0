// "tcepb-cli export" on a copy of the demo installation whose database holds what the court cannot
// read: control characters in a supplier's name, a history of 2,000 characters, undefined bytes of
// the code page and text stored in UTF-8, a journal description alike, and amounts of 10^13 and
// more. A monthly, a daily and a budget run write every file the inspector reads without a defect,
// and each amount too long for its field is a broken rule, never a cut number.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>

#include "common/cp1252.h"
#include "export/inspector.h"
#include "export/layoutreference.h"
#include "session/clientdataset.h"
#include "session/db/statement.h"
#include "session/db/transaction.h"
#include "support/clidemo.h"

using namespace tcepb;

namespace {

// Bytes as the database keeps them (Windows-1252 columns hold any byte).
QString raw(const QByteArray& bytes) {
    return cp1252::decode(bytes);
}

// Everything at once: controls, the five undefined bytes, UTF-8 ("JOSÉ", Cyrillic, Chinese).
const QByteArray kHostil = QByteArray("ANA\tMARIA", 9) + QByteArray(1, '\0') + QByteArray("SOUZA\x0CLTDA ") +
                           QByteArray("\x81\x8D\x8F\x90\x9D ") +
                           QByteArray("JOS\xC3\x89 \xD0\x9F\xD0\x95 \xE4\xB8\xAD");

struct Erro {
    QString tipo, id, erro;
    bool operator<(const Erro& o) const { return std::tie(tipo, id, erro) < std::tie(o.tipo, o.id, o.erro); }
};

class DadosHostisTest : public test::CliDemoTest {
  protected:
    // The first column of the first row, trimmed.
    QString first(const QString& sql) {
        db::Connection c = database();
        db::Transaction t = c.begin({.readOnly = true});
        QString value;
        {
            db::Cursor q = t.query(sql);
            EXPECT_TRUE(q.next()) << "no row for " << sql.toStdString();
            value = q[0].toString().trimmed();
        }
        t.commit();
        return value;
    }
    void update(const QString& sql, const db::Params& params) {
        db::Connection c = database();
        db::Transaction t = c.begin();
        t.execute(sql, params);
        t.commit();
    }
    std::vector<Erro> log() const {
        ClientDataSet data;
        data.loadFromFile(logPath());
        std::vector<Erro> out;
        for (int r = 0; r < data.recordCount(); ++r)
            out.push_back({data.recordValue(r, data.fieldByName(QStringLiteral("TIPO"))).toString(),
                           data.recordValue(r, data.fieldByName(QStringLiteral("ID"))).toString(),
                           data.recordValue(r, data.fieldByName(QStringLiteral("ERRO"))).toString()});
        return out;
    }
    static bool listed(const std::vector<Erro>& log, const Erro& e) {
        return std::find_if(log.begin(), log.end(), [&](const Erro& x) {
                   return x.tipo == e.tipo && x.id == e.id && x.erro == e.erro;
               }) != log.end();
    }
};

TEST_F(DadosHostisTest, EveryFileIsReadableByTheCourtAndAmountsTooLongAreBrokenRules) {
    // Texts go where their files break no rule, so that the files are written: a chamber's
    // commitment's history and its supplier's name, the journal lines of March, an action's name. Amounts
    // go to the town hall: its commitment of 8 March, a reversal and a payment of March, and a budget line.
    const QString empenhoCamara = first(QStringLiteral(
        "SELECT FIRST 1 A.PKEMP FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 2 "
        "AND B.EXTRA = 'N' AND A.VADEM > 0 AND A.DATAE BETWEEN '01.03.2019' AND '31.03.2019' ORDER BY "
        "A.NEMPG"));
    const QString fornecedor =
        first(QStringLiteral("SELECT CODIF FROM DESPES WHERE PKEMP = ") + empenhoCamara);
    const QDate dia = QDate::fromString(
        first(QStringLiteral("SELECT DATAE FROM DESPES WHERE PKEMP = ") + empenhoCamara), Qt::ISODate);
    ASSERT_TRUE(dia.isValid());
    const QString empenho = first(QStringLiteral(
        "SELECT FIRST 1 A.PKEMP FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 "
        "AND B.EXTRA = 'N' AND A.VADEM > 0 AND A.DATAE = '08.03.2019' ORDER BY A.NEMPG"));
    const QString nempg = first(QStringLiteral("SELECT NEMPG FROM DESPES WHERE PKEMP = ") + empenho);
    const QString estorno = first(QStringLiteral(
        "SELECT FIRST 1 A.PKEMP FROM DESPES A JOIN DESDIS B ON B.FICHA = A.FICHA WHERE B.EMPRESA = 1 "
        "AND B.EXTRA = 'N' AND A.VADEM < 0 AND A.DATAE BETWEEN '01.03.2019' AND '31.03.2019' ORDER BY "
        "A.NEMPG"));
    const QString nempgEstorno = first(QStringLiteral("SELECT NEMPG FROM DESPES WHERE PKEMP = ") + estorno);
    const QString rateio = first(QStringLiteral(
        "SELECT FIRST 1 A.ID FROM RATEIO_PAGAMENTO A JOIN DESPES B ON B.PKEMP = A.PKEMP JOIN DESDIS C ON "
        "C.FICHA = B.FICHA WHERE C.EMPRESA = 1 AND C.EXTRA = 'N' AND B.VADEM > 0 AND A.VALOR > 0 AND "
        "A.CHEQN <> 'DESCONTO' AND A.DTLAN BETWEEN '01.03.2019' AND '31.03.2019' ORDER BY A.ID"));
    const QString nempgPago =
        first(QStringLiteral("SELECT NEMPG FROM RATEIO_PAGAMENTO WHERE ID = ") + rateio);
    const QString ficha = first(QStringLiteral(
        "SELECT FIRST 1 FICHA FROM DESDIS WHERE EMPRESA = 1 AND EXTRA = 'N' AND DOTAC > 0 ORDER BY FICHA"));
    const QString acao = first(QStringLiteral("SELECT PROJATIV FROM DESDIS WHERE FICHA = ") + ficha);

    QByteArray historico;
    while (historico.size() < 2000) historico += kHostil + ' ';
    historico.truncate(2000);

    const struct {
        const char* what;
        QString sql;
        db::Params params;
    } hostis[] = {
        {"supplier's name",
         QStringLiteral("UPDATE DESFOR SET NOME = ? WHERE CODIF = ") + fornecedor,
         {db::Value(raw(kHostil))}},
        {"2,000-character history",
         QStringLiteral("UPDATE DESPES SET PRODU = ? WHERE PKEMP = ") + empenhoCamara,
         {db::Value(raw(historico))}},
        {"commitment",
         QStringLiteral("UPDATE DESPES SET VADEM = 1000000000000000 WHERE PKEMP = ") + empenho,
         {}},
        {"reversal",
         QStringLiteral("UPDATE DESPES SET VADEM = -99999999999999.99 WHERE PKEMP = ") + estorno,
         {}},
        {"payment",
         QStringLiteral("UPDATE RATEIO_PAGAMENTO SET VALOR = 55555555555555.55 WHERE ID = ") + rateio,
         {}},
        {"journal description",
         QStringLiteral("UPDATE CONDIA_TCE SET DISCRI = ? WHERE DATAE BETWEEN '01.03.2019' AND '31.03.2019'"),
         {db::Value(raw(kHostil + kHostil))}},
        {"appropriation",
         QStringLiteral("UPDATE DESDIS SET DOTAC = 1000000000000000 WHERE FICHA = ") + ficha,
         {}},
        {"action's name",
         QStringLiteral("UPDATE TABPROJATIV SET NOME = ? WHERE PROJATIV = ?"),
         {db::Value(raw(kHostil)), db::Value(acao)}},
    };
    for (const auto& h : hostis) {
        SCOPED_TRACE(h.what);
        update(h.sql, h.params);
    }
    EXPECT_EQ(first(QStringLiteral("SELECT CHAR_LENGTH(PRODU) FROM DESPES WHERE PKEMP = ") + empenhoCamara),
              QStringLiteral("2000"));

    const QString valorEmpenho = QStringLiteral("CAMPO VALOR DO EMPENHO COM 19 POSIÇÕES, O LAYOUT ADMITE 16");
    const struct {
        const char* what;
        QString arguments;
        std::vector<Erro> expected;
    } runs[] = {
        // the daily runs first: a monthly run marks the documents it sent
        {"daily, town hall",
         QStringLiteral("--day 08/03/2019 --entity 1"),
         {{QStringLiteral("EMPENHOS"), nempg, valorEmpenho}}},
        {"daily, chamber",
         QStringLiteral("--day ") + dia.toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(" --entity 2"),
         {}},
        {"monthly, town hall",
         QStringLiteral("--month 03 --entity 1 --files all"),
         {{QStringLiteral("EMPENHOS"), nempg, valorEmpenho},
          {QStringLiteral("ESTORNO"), nempgEstorno,
           QStringLiteral("CAMPO VALOR ESTORNADO COM 17 POSIÇÕES, O LAYOUT ADMITE 16")},
          {QStringLiteral("PAGAMENTOS"), QStringLiteral("EMPENHO: ") + nempgPago,
           QStringLiteral("CAMPO VALOR PAGO COM 17 POSIÇÕES, O LAYOUT ADMITE 16")}}},
        {"monthly, chamber", QStringLiteral("--month 03 --entity 2 --files all"), {}},
        {"budget",
         QStringLiteral("--budget --entity 1"),
         {{QStringLiteral("DOTACAO"),
           {},
           QStringLiteral("CAMPO VALOR DA DOTAÇÃO COM 19 POSIÇÕES, O LAYOUT ADMITE 16")}}},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.what);
        const int code = run(QStringLiteral("--config @INI --out @OUT ") + r.arguments);
        EXPECT_TRUE(code == 0 || code == 1) << code << stderrText.toStdString();
        const std::vector<Erro> errors = log();
        for (const Erro& e : r.expected) {
            if (e.id.isEmpty()) {
                // A budget line's key is its classification: the rule is found by its text.
                EXPECT_TRUE(std::any_of(
                    errors.begin(), errors.end(),
                    [&](const Erro& x) { return x.tipo == e.tipo && x.erro == e.erro && !x.id.isEmpty(); }))
                    << e.tipo.toStdString() << ": " << e.erro.toStdString() << "\n"
                    << stdoutText.toStdString();
            } else {
                EXPECT_TRUE(listed(errors, e)) << e.tipo.toStdString() << " " << e.id.toStdString() << ": "
                                               << e.erro.toStdString() << "\n"
                                               << stdoutText.toStdString();
            }
        }
    }

    // Every file written, whichever run wrote it, reads as the court reads it.
    const QStringList files = QDir(outDir()).entryList({QStringLiteral("*.txt")}, QDir::Files);
    int inspected = 0;
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        const std::optional<LayoutReference> layout = layoutOfFile(name);
        if (!layout) continue;
        QFile f(outDir() + QLatin1Char('/') + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int defects = 0;
        inspectDevice(f, *layout, [&](const InspectedRecord& record) {
            for (const Defect& d : record.defects)
                if (++defects <= 3) ADD_FAILURE() << d.describe().toStdString();
        });
        EXPECT_EQ(defects, 0);
        ++inspected;
    }
    // The hostile texts were written, each control character as a blank.
    const QByteArray marca("ANA MARIA SOUZA LTDA");
    QStringList comTexto;
    for (const QString& name : files)
        if (test::readBytes(outDir() + QLatin1Char('/') + name).contains(marca)) comTexto << name;
    for (const QString& name :
         {QStringLiteral("101001032019Fornecedores.txt"), QStringLiteral("101001032019Empenhos.txt"),
          QStringLiteral("201001012019Acao.txt")})
        EXPECT_TRUE(comTexto.contains(name))
            << name.toStdString() << " lacks the text: " << comTexto.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(comTexto.filter(QStringLiteral("DiarioFinanceiro")).isEmpty() &&
                 comTexto.filter(QStringLiteral("LancamentoContabil")).isEmpty())
        << comTexto.join(QLatin1Char(' ')).toStdString();
    EXPECT_GE(inspected, 40);
}

}  // namespace
