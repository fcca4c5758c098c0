/*
 * Builds a test installation whose accounting database holds a small seeded municipality, and
 * writes the sub-element table under TABDEF. It then creates the export module over a Tdm read
 * from the installation's ZELT.INI, with one DialogView passed as both of its view arguments.
 * Tests drive it as the dialog would: chooseMonth or chooseDay, tickOnly and chooseEntity set the
 * view's state and call the module's handlers. Seeding helpers and value each open their own
 * connection. The constructor sets the comma separator and the dd/MM/yyyy date format, and the
 * destructor clears them.
 */
#pragma once
// The export data module on a real local installation (template databases, ZELT.INI, TABDEF/),
// with a small municipality: entities 1 and 3 under court unit 201001, entity 2 under 101001, one
// budget unit, one creditor, one application link, one category and the authorisers of the year.
// Helpers add commitments and liquidations; the dialog is a DialogView.
#include <QDir>
#include <memory>

#include "common/regional.h"
#include "dialog_view.h"
#include "export/gerararquivo.h"
#include "pcasp/verificaconsistencia.h"
#include "session/courttables.h"
#include "session/tdm.h"
#include "support/testdb.h"
#include "test_layout.h"

namespace tcepb::test {

// The program's files table, each file not yet built replaced by a test layout writing its name,
// so that the selection rules and the order of generation can be seen on all 41 files.
inline std::vector<ArquivoSagres> everyFileAvailable(int failOnAmount = 0) {
    // Files whose layout exists keep their own factory. The others get a TestLayout that writes
    // the file's name and takes failOnAmount.
    std::vector<ArquivoSagres> files = arquivosSagres();
    for (ArquivoSagres& a : files)
        if (!a.available()) {
            const QString name = a.fileName;
            // The name and failOnAmount are captured by value, so the factory stays valid after
            // this function returns.
            a.factory = [name, failOnAmount](const LayoutServices&) {
                return std::make_unique<TestLayout>(name, failOnAmount);
            };
        }
    return files;
}

class ModuleSession {
  public:
    explicit ModuleSession(int year = 2019, std::vector<ArquivoSagres> files = {}) : inst(year) {
        // Comma decimals and day-first dates, which the module's formatting reads.
        regional::setDecimalSeparator(QLatin1Char(','));
        regional::setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
        db::Connection c = inst.openAccounting();
        const QString y = QString::number(year);
        // Each statement is run once on a single connection, with %1 replaced by the year. Entity
        // 4 has no court code, creditor 2 has no document, and only ficha 10 carries an insertion
        // date (1 March).
        for (const QString& sql : {
                 QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST, ENDERE, CGC, EMPRESA, FORMATO_EMP) "
                                "VALUES ('%1', 'MUNICIPIO DE TESTE', 'PB', 'RUA A', '01.234.567/0001-89', 1, "
                                "'P')")
                     .arg(y),
                 QStringLiteral(
                     "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', "
                     "201001, 1)"),
                 QStringLiteral(
                     "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', "
                     "101001, 2)"),
                 QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', "
                                "201001, 3)"),
                 QStringLiteral(
                     "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (4, 'AUTARQUIA', "
                     "NULL, 3)"),
                 QStringLiteral(
                     "INSERT INTO TABUNIDADE (CODLO, NOME, CODAUDESP) VALUES ('02001', 'SECRETARIA', "
                     "'201001')"),
                 QStringLiteral(
                     "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, "
                     "EXTRA, DT_INSERIR) VALUES (10, 1, '04', '122', '0002', '2003', '02001', 'N', "
                     "'01.03.%1')")
                     .arg(y),
                 QStringLiteral(
                     "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, "
                     "EXTRA) VALUES (20, 2, '01', '031', '0001', '2001', '02001', 'N')"),
                 QStringLiteral(
                     "INSERT INTO DESDIS (FICHA, EMPRESA, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CODLO, "
                     "EXTRA) VALUES (30, 3, '10', '301', '0003', '2005', '02001', 'N')"),
                 QStringLiteral(
                     "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (1, '01.234.567/0001-89', 'A')"),
                 QStringLiteral("INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (2, NULL, 'SEM DOCUMENTO')"),
                 QStringLiteral(
                     "INSERT INTO VINCODIGO (VINGRUPO, VINCODIGO, VINCODIGO_TCE) VALUES ('001', '001', "
                     "'1001')"),
                 QStringLiteral(
                     "INSERT INTO TABCATEC (CATEC, COD_TCE) VALUES ('3.3.90.39.01', '3.3.90.39.01')"),
                 QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) "
                                "VALUES ('12345678901', '1', '01.01.%1', '31.12.%1')")
                     .arg(y),
                 QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) "
                                "VALUES ('12345678901', '2', '01.01.%1', '31.12.%1')")
                     .arg(y),
                 QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, UNIDADE, DTPRESTACAO, DTPRESTACAO_FIM) "
                                "VALUES ('10987654321', '3', '01.01.%1', '31.12.%1')")
                     .arg(y),
             })
            c.execute(sql);
        // Written before the module is built, into the installation's TABDEF folder.
        writeSubElements();
        tdm = std::make_unique<Tdm>(inst.zeltIni());
        ExportSettings settings;
        // The error log and grid layouts go to the work folder. The out folder therefore holds
        // only the exported files that filesOut lists.
        settings.logPath = work.file(QStringLiteral("LOG_ERROS.XML"));
        settings.gridLayoutFolder = work.path();
        settings.arquivos = std::move(files);
        dm = std::make_unique<TDM_GeraArquivoTXT>(*tdm, view, view, settings);
        // The check the program gives the module, its messages through the view.
        verificacao = std::make_unique<VerificacaoConsistencia>(
            tdm->Conexao(), [this](const QString& texto) { view.message(texto); });
        dm->setVerificacao(*verificacao);
        // The output path the dialog edit holds, ending with a slash.
        view.edits[int(Edicao::Caminho)] = out.path() + QLatin1Char('/');
    }
    ~ModuleSession() {
        regional::clearDecimalSeparator();
        regional::setShortDateFormat(QString());
    }

    QString tablesFolder() const { return inst.root() + QStringLiteral("/TABDEF/"); }
    // Two sub-elements of element 39: 01 and 99.
    void writeSubElements() {
        ClientDataSet sub;
        sub.addField(QStringLiteral("ELEMENTO"), FieldType::String, 2);
        sub.addField(QStringLiteral("SUB"), FieldType::String, 2);
        sub.appendRow({QStringLiteral("39"), QStringLiteral("01")});
        sub.appendRow({QStringLiteral("39"), QStringLiteral("99")});
        sub.saveToFile(tablesFolder() + courttables::kSubElementos);
    }

    // The dialog as the user leaves it before "Gerar Arquivos": a month (or a day), entity, unit.
    void chooseMonth(int index) {
        // The view's month is set first, then the module's handler gets that item's text.
        // QStringList::value returns an empty string for an index out of range.
        view.setMonth(index);
        dm->_CboMesChange(TDM_GeraArquivoTXT::itensMes().value(index));
    }
    void chooseDay(const QString& day) {
        // The daily box is ticked in the view before the handler receives the day.
        view.checks[int(Caixa::Diario)] = true;
        dm->_ChDiario(day);
    }
    // Unticks the period's own files and ticks one: a run of that file alone.
    void tickOnly(int box) {
        // The module unticks through its own handler, then only the given box is ticked, in the
        // view alone.
        dm->_CHECKBOX(2);
        view.checks[box] = true;
    }
    void chooseEntity(const QString& entity, const QString& unit = QStringLiteral("201001")) {
        view.edits[int(Edicao::Empresa)] = entity;
        view.edits[int(Edicao::Unidade)] = unit;
    }

    // A commitment of 100,00 of the clean kind.
    void empenho(int key, const QString& nempg, int ficha, const QDate& date, int codif = 1,
                 const char* amount = "100.00") {
        // Classification 3.3.90.39.01, link 001/001, type OR and ENVIOU_TCE 'S' are fixed. The
        // amount is written with a dot, and Decimal::parse is dereferenced, so it must parse.
        db::Connection c = inst.openAccounting();
        c.execute(QStringLiteral(
                      "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
                      "DESDOBRO, CATEC, TPEM, DATAE, VADEM, PRODU, CODIF, VINGRUPO, VINCODIGO, "
                      "ENVIOU_TCE) VALUES (?, ?, ?, '3', '3', '90', '39', '01', '3.3.90.39.01', 'OR', ?, ?, "
                      "'SERVICOS', ?, '001', '001', 'S')"),
                  {key, nempg, ficha, date, *Decimal::parse(QString::fromLatin1(amount)), codif});
    }
    void liquidation(int pkemp, int numsub, const QDate& date) {
        db::Connection c = inst.openAccounting();
        // Every liquidation is worth 100 and marked as sent.
        c.execute(QStringLiteral(
                      "INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, ENVIOU_TCE) VALUES (?, ?, ?, 100, "
                      "'S')"),
                  {pkemp, numsub, date});
    }
    // One value of the accounting database.
    QString value(const QString& sql) const {
        db::Connection c = inst.openAccounting();
        // A read-only transaction that is committed after the cursor's block ends. The result is
        // the first column of the first row, "<null>" for NULL, or an empty string when there is
        // no row.
        db::Transaction t = c.begin({.readOnly = true});
        QString v;
        {
            db::Cursor cur = t.query(sql);
            if (cur.next()) v = cur[0].isNull() ? QStringLiteral("<null>") : cur[0].toString();
        }
        t.commit();
        return v;
    }
    // Hidden files are listed too.
    QStringList filesOut() const { return QDir(out.path()).entryList(QDir::Files | QDir::Hidden); }

    // The installation that owns the accounting database and ZELT.INI.
    TestInstallation inst;
    TempDir out;
    TempDir work;
    std::unique_ptr<Tdm> tdm;
    DialogView view;
    std::unique_ptr<VerificacaoConsistencia> verificacao;
    // The module is declared last, so it is destroyed first, before the Tdm, view and check it was
    // given.
    std::unique_ptr<TDM_GeraArquivoTXT> dm;
};

}  // namespace tcepb::test
