/*
 * Builds each line of Empenhos.txt, the commitments of the chosen month. The query selects
 * commitments with a positive value that are not marked extra, within the entity filter and the
 * month's dates, ordered by NEMPG. row() reads a cursor row through column indexes cached in
 * m_columns and derives the court codes with the helpers above. It then checks the result against
 * the sub-element and element tables that prepare() loaded and forms the line through record().
 * prepare() must run before the first row, and finish() drops the cached columns and the loaded
 * tables, so each file starts from its own cursor.
 */
#include "export/layouts/empenhos.h"

#include <QFileInfo>

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/runparameters.h"
#include "session/courttables.h"

namespace tcepb {
namespace {

// Solution text shared by the value field (19) and by the commitment-level errors below.
const QString kSolucaoEmpenho = QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");

// Compares exactly, without trimming; callers trim first where the source column may carry
// padding.
bool isOneOf(const QString& value, std::initializer_list<const char*> options) {
    for (const char* o : options)
        if (value == QLatin1String(o)) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- derived values

QString tipoEmpenho(const QString& tpem) {
    // The court's kind of commitment: OR and AD give "1", ES and RD give "2", GL gives "3". Any
    // other code returns an empty string for the one-character field 17.
    const QString t = tpem.trimmed();
    if (isOneOf(t, {"OR", "AD"})) return QStringLiteral("1");
    if (isOneOf(t, {"ES", "RD"})) return QStringLiteral("2");
    if (t == QLatin1String("GL")) return QStringLiteral("3");
    return {};
}

// elemento is compared as given, untrimmed. For example, ("30", "01") gives "5", ("30", "02")
// gives "7", ("52", any) gives "3", and an unlisted element such as "33" falls through to "7".
QString classeDespesa(const QString& elemento, const QString& subElemento) {
    if (isOneOf(elemento, {"01", "03", "04", "05", "11", "16", "34"})) return QStringLiteral("6");
    if (isOneOf(elemento, {"35", "36", "39"})) return QStringLiteral("1");
    if (elemento == QLatin1String("30"))
        return subElemento == QLatin1String("01") ? QStringLiteral("5") : QStringLiteral("7");
    if (elemento == QLatin1String("52")) return QStringLiteral("3");
    if (elemento == QLatin1String("51")) return QStringLiteral("4");
    return QStringLiteral("7");
}

// A commitment by adhesion (carona "S") gives "12" whatever its procedure. Otherwise MODLIC picks
// the code, so "TOM6" gives "02", and an empty or unknown MODLIC gives "09".
QString modalidadeLicitacao(const QString& carona, const QString& modlic) {
    if (carona.trimmed() == QLatin1String("S")) return QStringLiteral("12");
    const QString m = modlic.trimmed();
    if (isOneOf(m, {"CON4", "CON7"})) return QStringLiteral("01");
    if (isOneOf(m, {"TOM3", "TOM6"})) return QStringLiteral("02");
    if (isOneOf(m, {"CCO2", "CCO5"})) return QStringLiteral("03");
    if (m == QLatin1String("CS01")) return QStringLiteral("04");
    if (m == QLatin1String("LEIL")) return QStringLiteral("05");
    if (isOneOf(m, {"DI01", "DI02"})) return QStringLiteral("13");
    if (m == QLatin1String("IN01")) return QStringLiteral("08");
    if (m == QLatin1String("PE01")) return QStringLiteral("10");
    if (m == QLatin1String("PP01")) return QStringLiteral("11");
    return QStringLiteral("09");
}

// Nine zeros when there is no procedure: modalidade "09" or an empty NUMLIC. Otherwise, when the
// nine-character form of LICITACAO begins with five zeros, the year of entry is appended to it
// before the form is built again.
QString numeroLicitacao(const QString& modalidade, const QString& numlic, const QString& licitacao,
                        const QString& anoInsercao) {
    if (modalidade == QLatin1String("09") || numlic.trimmed().isEmpty()) return QStringLiteral("000000000");
    // A procedure number of four digits or fewer is sent followed by its year of entry.
    if (!licitacao.trimmed().isEmpty() && StrZero(licitacao, 9).startsWith(QLatin1String("00000")))
        return StrZero(licitacao + anoInsercao, 9);
    return StrZero(licitacao, 9);
}

// The cleaned description is split at 255 characters for fields 20 and 21; text past 510
// characters is dropped. A 300-character description gives 255 and 45 characters. An empty part
// gets its placeholder so neither field is sent blank.
std::pair<QString, QString> historicoEmpenho(const QString& produ) {
    const QString h = LimpaTexto(TiraQuebras(produ));
    QString first = h.mid(0, 255);
    QString second = h.mid(255, 255);
    if (first.isEmpty()) first = QStringLiteral("NADA INFORMADO");
    if (second.isEmpty()) second = QStringLiteral(".");
    return {first, second};
}

// A work number is required for element 39 with sub-element 44 or 47, and for element 51 with any
// sub-element. row() passes the sub-element after any replacement by "99".
bool exigeObra(const QString& elemento, const QString& subElemento) {
    return (elemento == QLatin1String("39") && isOneOf(subElemento, {"44", "47"})) ||
           elemento == QLatin1String("51");
}

// ---------------------------------------------------------------- query

QString empenhosFrom() {
    // The inner joins drop commitments with no allocation, supplier, link code or category row.
    // The left joins keep commitments without a work, unit or procedure, whose columns then come
    // back null.
    return QStringLiteral(
        "FROM   DESPES A   INNER JOIN DESDIS B    ON B.FICHA      = A.FICHA   INNER JOIN DESFOR C    ON "
        "C.CODIF      = A.CODIF   INNER JOIN VINCODIGO V ON V.VINGRUPO   = A.VINGRUPO AND V.VINCODIGO = "
        "A.VINCODIGO   INNER JOIN TABCATEC Y  ON Y.CATEC      = A.CATEC   LEFT JOIN CADOBRA O    ON "
        "O.SEQUENCIAL = A.CODOBRA   LEFT JOIN TABUNIDADE T ON T.CODLO      = B.CODLO   LEFT JOIN "
        "CADLICITACAO L ON L.NLICITACAO = A.NUMLIC");
}

// The column aliases must match the names Columns resolves. ORDENADOR takes the first
// TCEPB_ORDENADOR row of the same entity whose period covers the commitment date. When no period
// covers it, the value is null and row() reports the missing ordenador.
QString EmpenhosLayout::query(const RunParameters& p) const {
    return QStringLiteral(
               "SELECT   T.CODLO AS UNIDADE,   B.EMPRESA,   B.FUNCAO,   B.SUBFUNCAO,   B.PROGRAMA,   "
               "B.PROJATIV,   A.CATEGORIA,   A.GRUPO,   A.MODALIDADE,   A.ELEMENTO,   A.DESDOBRO,   "
               "Y.COD_TCE AS \"DESDOBRO_TCE\",   L.MODLIC,   L.CARONA,   A.PROCLIC AS NUMLIC,   "
               "L.LICITACAO,   A.NEMPG,   A.FICHA,   EXTRACT(YEAR FROM A.DT_INSERIR) AS DT_INSERIR,   "
               "A.TPEM,   A.DATAE,   A.VADEM,   C.INSMF,   A.PRODU,   C.CODIF,   O.NUMEROTCE AS \"OBRA\",   "
               "V.VINCODIGO_TCE,   (SELECT FIRST 1 G.CODIGO FROM TCEPB_ORDENADOR G WHERE (A.DATAE BETWEEN "
               "G.DTPRESTACAO  AND G.DTPRESTACAO_FIM) AND (G.UNIDADE = B.EMPRESA)) AS ORDENADOR ") +
           empenhosFrom() + QStringLiteral(" WHERE       (A.VADEM > 0)   AND (B.EXTRA = 'N') ") +
           p.entityFilter(QStringLiteral("B")) + QStringLiteral("  AND (A.DATAE >= ") + p.firstDaySql() +
           QStringLiteral(" AND A.DATAE <= ") + p.lastDaySql() + QStringLiteral(")") +
           QStringLiteral("ORDER BY ") + QStringLiteral("  A.NEMPG");
}

// ---------------------------------------------------------------- identity and record

const LayoutIdentity EmpenhosLayout::kIdentity{QStringLiteral("Empenhos.txt"),
                                               QStringLiteral("12. EMPENHOS "),
                                               QStringLiteral("EMPENHOS"),
                                               15,
                                               kChEmpenhos,
                                               false};

// Built once on first call and shared by every later call. The trailing numbers count the fields
// in the order they are written to the line.
const Record<EmpenhoRow>& EmpenhosLayout::record() {
    using F = Fields<EmpenhoRow>;
    using R = EmpenhoRow;
    static const Record<EmpenhoRow> r{
        campoCodigoUG<R>([](const R& e) { return e.codigoUG; }),                                      // 1
        F::literal(4, "Ano do Empenho", [](const R& e) { return QString::number(e.datae.year()); }),  // 2
        F::code(5, "Unidade Orçamentária", [](const R& e) { return e.unidade; }),                     // 3
        F::code(2, "Função", [](const R& e) { return e.funcao; }),                                    // 4
        F::code(3, "Subfunção", [](const R& e) { return e.subfuncao; }),                              // 5
        F::code(4, "Programa", [](const R& e) { return e.programa; }),                                // 6
        F::code(4, "Projeto/Atividade", [](const R& e) { return e.projativ; }),                       // 7
        F::constant(6, "Reservado (Unidade)", RunParameters::unitPlaceholder()),                      // 8
        F::code(1, "Categoria Econômica", [](const R& e) { return e.categoria; }),                    // 9
        F::code(1, "Grupo de Natureza da Despesa", [](const R& e) { return e.grupo; }),               // 10
        F::code(2, "Modalidade de Aplicação", [](const R& e) { return e.modalidade; }),               // 11
        F::code(2, "Elemento de Despesa", [](const R& e) { return e.elemento; }),                     // 12
        F::literal(2, "Subelemento de Despesa", [](const R& e) { return e.subElemento; }),            // 13
        F::literal(2, "Modalidade da Licitação", [](const R& e) { return e.modalidadeLicitacao; }),   // 14
        F::literal(9, "Número da Licitação", [](const R& e) { return e.numeroLicitacao; }),           // 15
        F::code(7, "Número do Empenho", [](const R& e) { return e.numeroEmpenho; }),                  // 16
        F::literal(1, "Tipo do Empenho", [](const R& e) { return e.tipoEmpenho; }),                   // 17
        F::date("Data do Empenho", [](const R& e) { return e.datae; }),                               // 18
        F::value(
            16, "Valor do Empenho", [](const R& e) { return e.vadem; }, kSolucaoEmpenho),  // 19
        F::text(255, "Histórico (Parte 1)", [](const R& e) { return e.historico1; }),      // 20
        F::text(255, "Histórico (Parte 2)", [](const R& e) { return e.historico2; }),      // 21
        F::code(14, "CPF/CNPJ do Credor", [](const R& e) { return e.credor; }),            // 22
        F::literal(1, "Classe da Despesa", [](const R& e) { return e.classeDespesa; }),    // 23
        F::literal(8, "Número da Obra", [](const R& e) { return e.obra; }),                // 24
        F::literal(4, "Fonte de Recursos", [](const R& e) { return e.vinculo; }),          // 25
        F::code(11, "CPF do Ordenador", [](const R& e) { return e.ordenador; }),           // 26
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),             // 27
    };
    return r;
}

// ---------------------------------------------------------------- rows

struct EmpenhosLayout::Columns {
    // Cursor column indexes, one per query column the row reads.
    int unidade, empresa, funcao, subfuncao, programa, projativ, categoria, grupo, modalidade, elemento,
        desdobro, desdobroTce, modlic, carona, numlic, licitacao, nempg, dtInserir, tpem, datae, vadem, insmf,
        produ, codif, obra, vinculo, ordenador;

    // Looks each column up by name once, so that every row afterwards is read by index.
    explicit Columns(const db::Cursor& c) {
        auto at = [&](const char* name) {
            const int i = c.columnIndex(QString::fromLatin1(name));
            if (i < 0) (void)c[QString::fromLatin1(name)];  // throws, naming the column
            return i;
        };
        unidade = at("UNIDADE");
        empresa = at("EMPRESA");
        funcao = at("FUNCAO");
        subfuncao = at("SUBFUNCAO");
        programa = at("PROGRAMA");
        projativ = at("PROJATIV");
        categoria = at("CATEGORIA");
        grupo = at("GRUPO");
        modalidade = at("MODALIDADE");
        elemento = at("ELEMENTO");
        desdobro = at("DESDOBRO");
        desdobroTce = at("DESDOBRO_TCE");
        modlic = at("MODLIC");
        carona = at("CARONA");
        numlic = at("NUMLIC");
        licitacao = at("LICITACAO");
        nempg = at("NEMPG");
        dtInserir = at("DT_INSERIR");
        tpem = at("TPEM");
        datae = at("DATAE");
        vadem = at("VADEM");
        insmf = at("INSMF");
        produ = at("PRODU");
        codif = at("CODIF");
        obra = at("OBRA");
        vinculo = at("VINCODIGO_TCE");
        ordenador = at("ORDENADOR");
    }
};

// Clears the previous run's state before loading. Each court table is optional. Its flag records
// whether it was loaded, so a missing table turns its check off instead of failing every row.
void EmpenhosLayout::prepare(FileContext& context) {
    m_modo = context.parameters.numberingMode;
    m_hasSub = m_hasElem = false;
    m_subElementos.clear();
    m_elementos.clear();
    const QString folder = context.tablesFolder;
    if (QFileInfo::exists(folder + courttables::kSubElementos)) {
        const ClientDataSet t = courttables::load(folder, courttables::kSubElementos);
        const int e = t.fieldByName(QStringLiteral("ELEMENTO"));
        const int s = t.fieldByName(QStringLiteral("SUB"));
        // Pairs are stored as "ELEMENTO|SUB", trimmed, the same key shape that row() builds for
        // its lookup.
        for (int r = 0; r < t.recordCount(); ++r)
            m_subElementos.insert(t.recordValue(r, e).toString().trimmed() + QLatin1Char('|') +
                                  t.recordValue(r, s).toString().trimmed());
        m_hasSub = true;
    }
    if (QFileInfo::exists(folder + courttables::kElementos)) {
        const ClientDataSet t = courttables::load(folder, courttables::kElementos);
        const int e = t.fieldByName(QStringLiteral("ELEMENTO"));
        for (int r = 0; r < t.recordCount(); ++r)
            m_elementos.insert(t.recordValue(r, e).toString().trimmed());
        m_hasElem = true;
    }
}

std::optional<QString> EmpenhosLayout::row(const db::Cursor& c, RowErrors& errors) {
    // The columns are resolved from the first cursor seen and kept until finish(), on the
    // assumption that every row has the same columns.
    if (!m_columns) m_columns = std::make_shared<Columns>(c);
    const Columns& k = *m_columns;
    auto text = [&](int i) { return columnText(c[i]); };

    const QString elemento = text(k.elemento);
    const QString desdobroTce = text(k.desdobroTce);
    const QString nempg = text(k.nempg);
    const QString empresa = text(k.empresa);
    const QString insmf = text(k.insmf);

    // Sub-element: the court's category code, else the commitment's own; "99" when the court's
    // table lacks the pair, which is an error only when it lacks the element's "99" too.
    const QString fromCourtCode = desdobroTce.mid(10, 2);
    // The court code is read from characters 10 and 11 of DESDOBRO_TCE; when those are blank, the
    // commitment's own DESDOBRO is used instead.
    QString sub = fromCourtCode.trimmed().isEmpty() ? text(k.desdobro) : fromCourtCode;
    // Kept before any replacement by "99", so the error message shows the sub-element as it was
    // entered.
    const QString subInformado = sub;
    bool subInvalido = false;
    // For example, element "39" with sub "44": if "39|44" is absent but "39|99" is present, sub
    // becomes "99" with no error; if both are absent, sub becomes "99" and the error below is
    // raised.
    if (m_hasSub && !m_subElementos.contains(elemento + QLatin1Char('|') + FormataCodigo(sub, 2))) {
        sub = QStringLiteral("99");
        subInvalido = !m_subElementos.contains(elemento + QStringLiteral("|99"));
    }

    EmpenhoRow e;
    // m_services maps the row's entity to its CodigoUG.
    e.codigoUG = m_services.CodigoUG(empresa);
    // The date feeds both the year field (2) and the date field (18).
    e.datae = c[k.datae].toDate();
    e.unidade = text(k.unidade);
    e.funcao = text(k.funcao);
    e.subfuncao = text(k.subfuncao);
    e.programa = text(k.programa);
    e.projativ = text(k.projativ);
    e.categoria = text(k.categoria);
    e.grupo = text(k.grupo);
    e.modalidade = text(k.modalidade);
    e.elemento = elemento;
    e.subElemento = sub;
    e.tipoEmpenho = tipoEmpenho(text(k.tpem));
    // Uses the sub-element after any replacement, so a replaced one classifies as "99" would.
    e.classeDespesa = classeDespesa(elemento, sub);
    std::tie(e.historico1, e.historico2) = historicoEmpenho(text(k.produ));
    e.modalidadeLicitacao = modalidadeLicitacao(text(k.carona), text(k.modlic));
    e.numeroLicitacao =
        numeroLicitacao(e.modalidadeLicitacao, text(k.numlic), text(k.licitacao), text(k.dtInserir));
    // Formatted according to the numbering mode taken from the run parameters in prepare().
    e.numeroEmpenho = NumeroEmpenho(nempg, m_modo);
    e.vadem = c[k.vadem].toDecimal();
    const QString credor = LimpaTexto(insmf);
    // The supplier code stands in when the cleaned CPF/CNPJ is empty; the raw INSMF is still
    // checked for blank below.
    e.credor = credor.isEmpty() ? LimpaTexto(text(k.codif)) : credor;
    e.vinculo = text(k.vinculo);
    e.ordenador = text(k.ordenador);
    // The default of eight zeros is replaced only when a work is required and its number is
    // present.
    e.obra = QStringLiteral("00000000");

    // Validations, in the court's order.
    if (insmf.trimmed().isEmpty())
        errors.add(15, text(k.codif), QStringLiteral("CPF/CNPJ DO CREDOR INVALIDO"),
                   QStringLiteral("INFORME NO MODULO CONTAS MENU CADASTROS AUXILIARES, 3-FORNECEDORES"));
    // Raised only when the table lacks both the entered pair and the element's "99".
    if (subInvalido)
        errors.add(15, nempg,
                   QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + elemento + QStringLiteral(" (") +
                       subInformado + QStringLiteral(") ] ") + QStringLiteral("NÃO É VÁLIDO"),
                   kSolucaoEmpenho);
    // Skipped when the element table was not found in prepare().
    if (m_hasElem && !m_elementos.contains(FormataCodigo(elemento, 2)))
        errors.add(14, nempg,
                   QStringLiteral("ELEMENTO INFORMADO NO EMPENHO - [") + elemento + QStringLiteral("] ") +
                       QStringLiteral("NÃO É VÁLIDO"),
                   kSolucaoEmpenho);
    // Blank when the ORDENADOR subquery found no covering period for the entity.
    if (e.ordenador.trimmed().isEmpty())
        errors.add(
            15, nempg, QStringLiteral("CPF DO ORDENADOR INVALIDO PARA ENTIDADE: ") + empresa,
            QStringLiteral("INFORME NESSE MODULO, MENU CADASTROS, >CADASTRO DE ORDENADORES DE DESPESAS "
                           "(POR UNIDADE ORÇAMENTÁRIA)"));
    // Keyed by the classification chain categoria.grupo.modalidade.elemento, because the missing
    // link belongs to that classification rather than to one commitment.
    if (desdobroTce.trimmed().isEmpty())
        errors.add(15,
                   e.categoria + QLatin1Char('.') + e.grupo + QLatin1Char('.') + e.modalidade +
                       QLatin1Char('.') + elemento,
                   QStringLiteral("SUB ELEMENTO DO TCE NÃO INFORMADO"),
                   QStringLiteral("INFORME NESSE MODULO, MENU RELACIONAMENTO DAS TABELAS, >RELACIONAMENTO DE "
                                  "SUBELEMENTOS"));
    // Works: required for constructions; the field keeps its zeros when the number is missing.
    if (exigeObra(elemento, sub)) {
        // NUMEROTCE of the linked work; null when A.CODOBRA matched no CADOBRA row.
        const QString obra = text(k.obra).trimmed();
        if (!obra.isEmpty())
            e.obra = StrZero(obra, 8);
        else
            errors.add(
                15, nempg,
                QStringLiteral("PARA EMPENHAR NO ELEMENTO DE DESPESA \"39\" E NO SUBELEMENTO 44 OU 47 OU "
                               "NO ELEMENTO DE DESPESA \"51\", DEVERÁ SER INFORMADO O Nº DA OBRA"),
                kSolucaoEmpenho);
    }
    // Every error above is already in errors before the record is formed, keyed by the commitment
    // number.
    return record().formChecked(e, errors, nempg);
}

// Resetting m_columns makes the next file resolve its columns from its own cursor. The table flags
// stay as they are, but prepare() sets them again before the next rows.
void EmpenhosLayout::finish() noexcept {
    m_columns.reset();
    m_subElementos.clear();
    m_elementos.clear();
}

}  // namespace tcepb
