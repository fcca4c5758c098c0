/*
 * Forms three structure files, for budget units, programmes and actions, each writing in field 1
 * the court code of entity "0" rather than the row's own entity. Each query narrows by the run's
 * filter on the table's insertion date, and only the units query also narrows by entity kind.
 * row() reads the columns with texto, logs each missing datum through errors.add with a key that
 * tells rows apart, and then forms the record with record().form. The units layout also prepares a
 * lookup statement in prepare(), uses it once per row, and releases it in finish().
 */
#include "export/layouts/estrutura.h"

#include "common/funcoes.h"
#include "export/columntext.h"
#include "export/layouts/orcamento_comum.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// The entity whose court code the structure files carry in field 1.
const QString kEntidadeZeroEstrutura = QStringLiteral("0");

// Spaces alone count as empty, so a name made only of blanks is still reported as missing.
bool vazio(const QString& value) {
    return value.trimmed().isEmpty();
}

}  // namespace

// ================================================================ UnidadeOrcamentaria.txt

const LayoutIdentity UnidadeOrcamentariaLayout::kIdentity{QStringLiteral("UnidadeOrcamentaria.txt"),
                                                          QStringLiteral("1. UNIDADE ORCAMENTARIA"),
                                                          QStringLiteral("UNIDADE ORCAMENTARIA"),
                                                          2,
                                                          kChUnidadeOrcamentaria,
                                                          false};

const Record<UnidadeOrcamentariaRow>& UnidadeOrcamentariaLayout::record() {
    using F = Fields<UnidadeOrcamentariaRow>;
    using R = UnidadeOrcamentariaRow;
    // Names are cleaned of line breaks too: a line feed inside a name would split the record.
    static const Record<R> r{
        F::literal(6, "Código da Unidade Gestora",
                   [](const R& u) { return u.codigoUG; }),                         // 1 court unit (entity 0)
        F::code(5, "Unidade Orçamentária", [](const R& u) { return u.unidade; }),  // 2 budget unit
        F::longText(50, "Nome da Unidade", [](const R& u) { return u.nome; }),     // 3 unit name
        F::longText(60, "Nome do Responsável", [](const R& u) { return u.sagresNome; }),  // 4 head's name
        F::code(11, "CPF do Responsável", [](const R& u) { return u.sagresCpf; }),        // 5 head's CPF
        F::literal(1, "Tipo do Ato de Nomeação",
                   [](const R& u) { return u.sagresAto; }),                     // 6 kind of appointing act
        F::literal(1, "Natureza Jurídica", [](const R& u) { return u.tipo; }),  // 7 legal-nature type
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),  // 8
    };
    return r;
}

// The INNER JOIN on DESORC gives one row per budget row of a unit, and DISTINCT collapses them, so
// only units used in DESORC with an EMPRESA are sent. TIPO and SAGRES_ATO are the first character
// of CODTCE and SAGRES_ATO.
QString UnidadeOrcamentariaLayout::query(const RunParameters& p) const {
    QString sql = QStringLiteral(
        "SELECT DISTINCT TABUNIDADE.CODLO AS UNIDADE, TABUNIDADE.NOME, SUBSTRING(TABUNIDADE.CODTCE FROM 1 "
        "FOR 1) AS \"TIPO\", TABUNIDADE.SAGRES_NOME, TABUNIDADE.SAGRES_CPF, SUBSTRING(TABUNIDADE.SAGRES_ATO "
        "FROM 1 FOR 1) AS \"SAGRES_ATO\" FROM TABUNIDADE INNER JOIN DESORC ON DESORC.CODLO = "
        "TABUNIDADE.CODLO LEFT JOIN TABEMPRESA E ON E.EMPRESA = DESORC.EMPRESA WHERE DESORC.EMPRESA IS NOT "
        "NULL");
    // Appends the run's filter on the unit's insertion date.
    sql += filtroCadastroMes(p, QStringLiteral("TABUNIDADE.DT_INSERIR"));
    // The main entity sends only the units of legal nature 1 and 2. The type is compared as text:
    // compared with numbers, a court code that is empty or begins with a letter would make the
    // database refuse the whole query.
    if (!p.consolidated && p.mainEntity)
        sql += QStringLiteral(" AND  SUBSTRING(TABUNIDADE.CODTCE FROM 1 FOR 1) IN ('1','2') ");
    return sql;
}

// The statement is prepared once per file and reused for each row; finish() releases it.
void UnidadeOrcamentariaLayout::prepare(FileContext& context) {
    m_unidade = context.transaction.prepare(QStringLiteral("SELECT * FROM TABUNIDADE WHERE CODLO = ?"));
}

// Errors found here are logged, but row() still returns the formed record.
std::optional<QString> UnidadeOrcamentariaLayout::row(const db::Cursor& c, RowErrors& errors) {
    UnidadeOrcamentariaRow u;
    u.codigoUG = m_services.CodigoUG(kEntidadeZeroEstrutura);
    u.unidade = texto(c, "UNIDADE");
    u.nome = texto(c, "NOME");
    u.sagresNome = texto(c, "SAGRES_NOME");
    u.sagresCpf = texto(c, "SAGRES_CPF");
    u.sagresAto = texto(c, "SAGRES_ATO");
    u.tipo = texto(c, "TIPO");

    const QString solucaoRelacionamento = QStringLiteral(
        "INFORME NESSE MÓDULO, NO MENU RELACIONAMENTO DAS TABELAS, RELACIONAMENTO DAS UNIDADES "
        "ORÇAMENTÁRIAS");
    // Without a unit code, the lookup is skipped and the error carries an empty key.
    if (vazio(u.unidade)) {
        errors.add(QString(), QStringLiteral("CODIGO DA UNIDADE ORCAMENTARIA INVALIDO"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA"));
    } else {
        // codlo starts as the unit's code, so a failed lookup still shows it in the error key.
        // nome stays empty, which makes a missing TABUNIDADE row report as a missing name.
        QString nome, poder, codlo = u.unidade;
        db::Cursor unidade = m_unidade.open({u.unidade});
        if (unidade.next()) {
            nome = columnText(unidade[QStringLiteral("NOME")]);
            poder = columnText(unidade[QStringLiteral("PODER")]);
            codlo = columnText(unidade[QStringLiteral("CODLO")]);
        }
        // Closed before the statement is opened again for the next row.
        unidade.close();
        // The key is built from PODER and two slices of CODLO. For example, with CODLO "01234" and
        // an empty PODER, mid(1, 2) gives "12" and mid(3, 2) gives "34", so the key is "() (12)
        // (34)".
        if (vazio(nome))
            errors.add(
                QStringLiteral("(") + poder + QStringLiteral(") (") + codlo.mid(1, 2) +
                    QStringLiteral(") (") + codlo.mid(3, 2) + QStringLiteral(")"),
                QStringLiteral("DENOMINACAO DA UNIDADE ORCAMENTARIA INVALIDO"),
                QStringLiteral("INFORME OU CADASTRE-A NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA "
                               "DA DESPESA"));
    }
    // Keyed by the unit's code: under one empty key the log would keep only the first unit's error.
    if (vazio(u.sagresNome))
        errors.add(u.unidade, QStringLiteral("NOME DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"),
                   solucaoRelacionamento);
    if (vazio(u.sagresCpf))
        errors.add(u.unidade, QStringLiteral("CPF DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"),
                   solucaoRelacionamento);
    if (vazio(u.sagresAto))
        errors.add(u.unidade,
                   QStringLiteral("INSTRUCAO NORMATIVA DO SECRETARIO DA UNIDADE ORCAMENTARIA INVALIDO"),
                   solucaoRelacionamento);
    if (vazio(u.tipo))
        errors.add(u.unidade, QStringLiteral("TIPO DA NATUREZA JURÍDICA DA UNIDADE ORCAMENTARIA INVALIDO"),
                   solucaoRelacionamento);
    // Formed whatever was logged above; the missing fields go out as the field rules pad them.
    return record().form(u);
}

// Resetting drops the prepared statement before the transaction it came from goes away.
void UnidadeOrcamentariaLayout::finish() noexcept {
    m_unidade = db::Statement();
}

// ================================================================ Programas.txt

QString nomePrograma(const QString& nome) {
    // Line breaks are removed before LimpaTexto, so a break inside the name cannot split the
    // record.
    return LimpaTexto(TiraQuebras(nome)).left(69);
}

// Cut to the 150 characters of field 4. Objectives that are absent, including a null from the LEFT
// JOIN in query(), become "NADA INFORMADO".
QString objetivosPrograma(const QString& objetivos) {
    const QString o = LimpaTexto(TiraQuebras(objetivos)).left(150);
    return o.isEmpty() ? QStringLiteral("NADA INFORMADO") : o;
}

const LayoutIdentity ProgramasLayout::kIdentity{QStringLiteral("Programas.txt"),
                                                QStringLiteral("2. PROGRAMAS"),
                                                QStringLiteral("PROGRAMAS"),
                                                3,
                                                kChProgramas,
                                                false};

const Record<ProgramaRow>& ProgramasLayout::record() {
    using F = Fields<ProgramaRow>;
    using R = ProgramaRow;
    // Field widths are 6, 4, 70, 150, 2 and 6, in record order.
    static const Record<R> r{
        F::literal(6, "Código da Unidade Gestora",
                   [](const R& p) { return p.codigoUG; }),                        // 1 court unit (entity 0)
        F::code(4, "Código do Programa", [](const R& p) { return p.programa; }),  // 2 programme
        F::literal(70, "Nome do Programa",
                   [](const R& p) { return p.nome; }),  // 3 name, 69 characters at most
        F::literal(150, "Objetivos", [](const R& p) { return p.objetivos; }),        // 4 objectives
        F::code(2, "Objetivo do Milênio", [](const R& p) { return p.objMilenio; }),  // 5 Millennium goal
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),       // 6
    };
    return r;
}

// The LEFT JOIN keeps programmes that have no PPATABPROGRAMAS row; their objectives arrive null.
QString ProgramasLayout::query(const RunParameters& p) const {
    // Programmes belong to the whole municipality: no entity filter.
    return QStringLiteral(
               "SELECT A.PROGRAMA, A.NOME, B.OBJETIVOS, A.OBJ_MILENIO  FROM TABPROGRAMA A  LEFT JOIN "
               "PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA WHERE A.PROGRAMA IS NOT NULL ") +
           filtroCadastroMes(p, QStringLiteral("A.DT_INSERIR"));
}

// The raw name is kept apart from the cleaned one, so the emptiness test and the error key use the
// stored text.
std::optional<QString> ProgramasLayout::row(const db::Cursor& c, RowErrors& errors) {
    ProgramaRow p;
    p.codigoUG = m_services.CodigoUG(kEntidadeZeroEstrutura);
    p.programa = texto(c, "PROGRAMA");
    const QString nome = texto(c, "NOME");
    p.nome = nomePrograma(nome);
    p.objetivos = objetivosPrograma(texto(c, "OBJETIVOS"));
    p.objMilenio = texto(c, "OBJ_MILENIO");

    // Keyed by the name as stored; a programme without a name by its code, so that several of
    // them do not hide one another in the log.
    const QString id = vazio(nome) ? p.programa : nome;
    if (vazio(nome))
        errors.add(id, QStringLiteral("DENOMINACAO DO PROGRAMA INVALIDO"),
                   QStringLiteral("INFORME NO MODULO PPA/LDO MENU CADASTRO, TABELA DE PROGRAMAS"));
    // The Millennium goal is checked on its own, so one programme can log both errors under the
    // same id.
    if (vazio(p.objMilenio))
        errors.add(
            id, QStringLiteral("OBJETIVO DO MILÊNIO INVALIDO"),
            QStringLiteral("INFORME NO MENU \"RELACIONAMENTO DAS TABELAS\", \"RELACIONAMENTO OBEJETIVO "
                           "DO MILÊNIO / PROGRAMAS DO PPA\""));
    return record().form(p);
}

// ================================================================ Acao.txt

const LayoutIdentity AcaoLayout::kIdentity{
    QStringLiteral("Acao.txt"), QStringLiteral("3. AÇÃO"), QStringLiteral("ACAO"), 4, kChAcoes, false};

const Record<AcaoRow>& AcaoLayout::record() {
    using F = Fields<AcaoRow>;
    using R = AcaoRow;
    // Texts are cleaned of line breaks too: a line feed inside one would split the record.
    static const Record<R> r{
        F::literal(6, "Código da Unidade Gestora",
                   [](const R& a) { return a.codigoUG; }),                    // 1 court unit (entity 0)
        F::code(4, "Código da Ação", [](const R& a) { return a.projativ; }),  // 2 action
        F::longText(70, "Nome da Ação", [](const R& a) { return a.nome; }),   // 3 name
        F::literal(1, "Tipo da Ação", [](const R& a) { return a.tipo; }),     // 4 type: 1, 2 or 0
        F::longText(150, "Descrição do Produto", [](const R& a) { return a.descricao; }),  // 5 product
        F::longText(50, "Unidade de Medida", [](const R& a) { return a.unidade; }),  // 6 unit of measure
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),       // 7
    };
    return r;
}

// The CASE turns any TIPO other than '1' or '2', null included, into '0', so field 4 always gets
// one character. INDICADOR is sent as the product description under the alias DESCRI.
QString AcaoLayout::query(const RunParameters& p) const {
    // Actions belong to the whole municipality: the entity filter is not applied.
    return QStringLiteral(
               "SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, CASE     WHEN TABPROJATIV.TIPO = '1' "
               "THEN '1'     WHEN TABPROJATIV.TIPO = '2' THEN '2'     ELSE '0'   END AS TIPO, "
               "TABPROJATIV.INDICADOR AS DESCRI, TABPROJATIV.UNIDADE FROM TABPROJATIV WHERE "
               "TABPROJATIV.PROJATIV IS NOT NULL") +
           filtroCadastroMes(p, QStringLiteral("TABPROJATIV.DT_INSERIR"));
}

// Only a missing name is checked here, and the error is keyed by the action code.
std::optional<QString> AcaoLayout::row(const db::Cursor& c, RowErrors& errors) {
    AcaoRow a;
    a.codigoUG = m_services.CodigoUG(kEntidadeZeroEstrutura);
    a.projativ = texto(c, "PROJATIV");
    a.nome = texto(c, "NOME");
    a.tipo = texto(c, "TIPO");
    a.descricao = texto(c, "DESCRI");
    a.unidade = texto(c, "UNIDADE");
    if (vazio(a.nome))
        errors.add(a.projativ, QStringLiteral("DENOMINACAO DA ACAO INVALIDA"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTRO AUXILIARES, TABELA DA DESPESA, "
                                  "ATIVIDADE"));
    return record().form(a);
}

}  // namespace tcepb
