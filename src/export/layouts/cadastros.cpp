/*
 * Describes three registry files for the generator. For each file, a static field list gives the
 * widths and labels, the query selects the rows, and row() copies the cursor columns into a row
 * struct and forms the line. Only the supplier file validates: its checks and formChecked() report
 * to RowErrors under the FORNECEDORES tag. The authoriser and payroll-code files ignore errors and
 * use form(). recordTables() hands each field list to the layout reference and, through it, to the
 * file inspector.
 */
#include "export/layouts/cadastros.h"

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

constexpr int kChCodigoFolha = 34;  // "35. Código Folha Pag."

const QString kSolucaoFornecedor =
    QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES");
const QString kDocumentoInvalido = QStringLiteral("CPF/CNPJ DO FORNECEDOR INVALIDO");

}  // namespace

// Judged on the text as the suite stores it: "000.000.000-00" is 14 long and gives "1", and
// "00.000.000/0000-00" is 18 long and gives "2". Eleven bare digits, or any other length, give a
// blank.
QString tipoFornecedor(const QString& insmf) {
    if (insmf.size() == 14) return QStringLiteral("1");
    if (insmf.size() == 18) return QStringLiteral("2");
    return QStringLiteral(" ");
}

// ---------------------------------------------------------------- Fornecedores.txt

const LayoutIdentity FornecedoresLayout::kIdentity{QStringLiteral("Fornecedores.txt"),
                                                   QStringLiteral("33. FORNECEDORES"),
                                                   QStringLiteral("FORNECEDORES"),
                                                   42,
                                                   kChFornecedores,
                                                   false};

const Record<FornecedorRow>& FornecedoresLayout::record() {
    using F = Fields<FornecedorRow>;
    using R = FornecedorRow;
    // Built once, on the first call, and shared by every file after that; the trailing numbers
    // give each field's order in the line.
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                           // 1
        F::code(14, "CPF ou CNPJ do Fornecedor", [](const R& x) { return x.documento; }),  // 2
        F::text(80, "Nome do Fornecedor", [](const R& x) { return x.nome; }),              // 3
        F::literal(1, "Tipo de Pessoa", [](const R& x) { return x.tipo; }),                // 4
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),             // 5
    };
    return r;
}

// Each half filters on its own alias (D, then P) and takes the month's bounds as date literals.
// The UNION drops a supplier that both halves find with the same four columns.
QString FornecedoresLayout::query(const RunParameters& p) const {
    // Every supplier that had a commitment up to the month's end, and the bidders of the biddings
    // ratified in the month.
    return QStringLiteral(
               "SELECT DISTINCT D.EMPRESA, A.INSMF, A.NOME, A.CODIF   FROM DESFOR A  INNER JOIN DESPES E ON "
               "E.CODIF = A.CODIF  INNER JOIN DESDIS D ON D.FICHA = E.FICHA  WHERE     E.DATAE <= ") +
           p.lastDaySql() + p.entityFilter(QStringLiteral("D")) + QStringLiteral(" UNION ") +
           QStringLiteral("SELECT DISTINCT P.EMPRESA, A.INSMF, A.NOME, A.CODIF") +
           QStringLiteral(
               " FROM DESFOR A INNER JOIN TCEPI_PARTICIPANTES P ON P.DOCUMENTO = A.INSMF INNER JOIN "
               "TCEPI_LICIT L ON L.EMPRESA = P.EMPRESA AND L.NUMERO = P.NUMERO AND L.MODALIDADE = "
               "P.MODALIDADE WHERE (L.DATAHOMO >= ") +
           p.firstDaySql() + QStringLiteral(" AND L.DATAHOMO <= ") + p.lastDaySql() + QStringLiteral(")") +
           p.entityFilter(QStringLiteral("P")) + QStringLiteral(" GROUP BY 1,2,3,4");
}

std::optional<QString> FornecedoresLayout::row(const db::Cursor& c, RowErrors& errors) {
    const QString insmf = columnText(c[QStringLiteral("INSMF")]);
    const QString nome = columnText(c[QStringLiteral("NOME")]);
    const QString codif = columnText(c[QStringLiteral("CODIF")]);

    FornecedorRow x;
    x.codigoUG = m_services.CodigoUG(columnText(c[QStringLiteral("EMPRESA")]));
    // A supplier with no document once cleaned is written under its code CODIF. The person type
    // and the checks below still look at the raw INSMF.
    x.documento = LimpaTexto(insmf).isEmpty() ? LimpaTexto(codif) : insmf;
    x.nome = nome;
    x.tipo = tipoFornecedor(insmf);

    // In the court's order; the log keeps the first failure of each supplier. The document is
    // judged as typed: the suite keeps CPF and CNPJ formatted, so eleven bare digits fail.
    if (SoNumeros(insmf).isEmpty())
        errors.add(codif, kDocumentoInvalido, kSolucaoFornecedor);
    else if (LimpaTexto(nome).isEmpty())
        errors.add(codif, QStringLiteral("NOME DO FORNECEDOR INVALIDO"), kSolucaoFornecedor);
    else if (insmf.size() < 14)
        errors.add(codif, kDocumentoInvalido, kSolucaoFornecedor);
    // Runs apart from the chain above, so eleven bare digits register two failures: the document,
    // being shorter than 14, and the type, being neither 14 nor 18 long.
    if (insmf.size() != 14 && insmf.size() != 18)
        errors.add(codif, QStringLiteral("TIPO DO FORNECEDOR INVALIDO"), kSolucaoFornecedor);

    // Unlike form() in the other two files, this call receives the errors and the supplier code,
    // which the checks above also use as their id.
    return record().formChecked(x, errors, codif);
}

// ---------------------------------------------------------------- Ordenador.txt

// No validation and no field written whole: it registers nothing.
const LayoutIdentity OrdenadorLayout::kIdentity{QStringLiteral("Ordenador.txt"),
                                                QStringLiteral("34. ORDENADORES "),
                                                QStringLiteral("ORDENADORES"),
                                                0,
                                                kChOrdenador,
                                                false};

const Record<OrdenadorRow>& OrdenadorLayout::record() {
    using F = Fields<OrdenadorRow>;
    using R = OrdenadorRow;
    // The widths 6 + 11 + 50 + 6 make a 73-character line.
    static const Record<R> r{
        F::code(6, "Código da Unidade Gestora", [](const R& x) { return x.codaudesp; }),  // 1
        F::code(11, "CPF do Ordenador", [](const R& x) { return x.cpf; }),                // 2
        F::text(50, "Nome do Ordenador", [](const R& x) { return x.nome; }),              // 3
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),            // 4
    };
    return r;
}

// The entity filter goes on TABEMPRESA, the table that gives the unit code, not on the authoriser
// table.
QString OrdenadorLayout::query(const RunParameters& p) const {
    // Terms that begin on or after the month's first day and end on or after its last.
    return QStringLiteral(
               "SELECT DISTINCT   TABEMPRESA.CODAUDESP, O.CODIGO, O.NOME FROM TCEPB_ORDENADOR O INNER JOIN "
               "TABEMPRESA ON TABEMPRESA.EMPRESA = O.UNIDADE WHERE   (O.DTPRESTACAO >= ") +
           p.firstDaySql() + QStringLiteral(" AND O.DTPRESTACAO_FIM >= ") + p.lastDaySql() +
           QStringLiteral(") ") + p.entityFilter(QStringLiteral("TABEMPRESA"));
}

// The columns are copied raw, with no trimming or cleaning. errors is never touched and form()
// does not take it, so nothing here can register a failure.
std::optional<QString> OrdenadorLayout::row(const db::Cursor& c, RowErrors& errors) {
    (void)errors;
    OrdenadorRow x;
    x.codaudesp = columnText(c[QStringLiteral("CODAUDESP")]);
    x.cpf = columnText(c[QStringLiteral("CODIGO")]);
    x.nome = columnText(c[QStringLiteral("NOME")]);
    return record().form(x);
}

// ---------------------------------------------------------------- CodigoAgrupamentoFolhaPagamento.txt

// No validation and no field written whole: it registers nothing.
const LayoutIdentity CodigoAgrupamentoFolhaLayout::kIdentity{
    QStringLiteral("CodigoAgrupamentoFolhaPagamento.txt"),
    QStringLiteral("35. CÓDIGO AGRUPAMENTO FOLHA PAGAMENTO "),
    QStringLiteral("CODIGO AGRUPAMENTO FOLHA"),
    0,
    kChCodigoFolha,
    false};

const Record<CodigoFolhaRow>& CodigoAgrupamentoFolhaLayout::record() {
    using F = Fields<CodigoFolhaRow>;
    using R = CodigoFolhaRow;
    // The widths 6 + 10 + 80 + 6 make a 102-character line; the description is handed to a literal
    // field without being cleaned.
    static const Record<R> r{
        F::code(6, "Código da Unidade Gestora", [](const R& x) { return x.codaudesp; }),     // 1
        F::code(10, "Código de Agrupamento da Folha", [](const R& x) { return x.codigo; }),  // 2
        F::literal(80, "Descrição do Agrupamento", [](const R& x) { return x.descricao; }),  // 3
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),               // 4
    };
    return r;
}

// Only codes registered (DATACAD) within the month and reached from some liquidation through
// DESPES and DESDIS are kept. DISTINCT folds the repeats that many liquidations of one code
// produce. No entity filter is appended, so the codes of every unit come out.
QString CodigoAgrupamentoFolhaLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               " SELECT    DISTINCT    E.CODAUDESP, F.CODIGO, F.DESCRICAO from TCEPB_TIPOFOLHA F") +
           QStringLiteral(
               " INNER JOIN VIEWLIQ A ON A.TCMCE_TIPOFOLHA = F.CODIGO INNER JOIN DESPES P ON P.PKEMP = "
               "A.PKEMP "
               "INNER JOIN DESDIS B ON B.FICHA = P.FICHA INNER JOIN TABEMPRESA E ON E.EMPRESA = B.EMPRESA "
               "WHERE (F.DATACAD >= ") +
           p.firstDaySql() + QStringLiteral(" AND F.DATACAD <= ") + p.lastDaySql() + QStringLiteral(")");
}

std::optional<QString> CodigoAgrupamentoFolhaLayout::row(const db::Cursor& c, RowErrors& errors) {
    (void)errors;
    CodigoFolhaRow x;
    // Raw columns again, with no validation; the description keeps the spacing and characters it
    // was typed with.
    x.codaudesp = columnText(c[QStringLiteral("CODAUDESP")]);
    x.codigo = columnText(c[QStringLiteral("CODIGO")]);
    x.descricao = columnText(c[QStringLiteral("DESCRICAO")]);
    return record().form(x);
}

}  // namespace tcepb
