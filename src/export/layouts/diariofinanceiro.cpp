#include "export/layouts/diariofinanceiro.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/exportview.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

constexpr int kChDiario = 30;  // "31. Diário Financeiro"

QString periodo(const RunParameters& p, const QString& coluna) {
    return QStringLiteral("(") + coluna + QStringLiteral(" >= ") + p.firstDaySql() + QStringLiteral(" AND ") +
           coluna + QStringLiteral(" <= ") + p.lastDaySql() + QStringLiteral(")");
}

// What makes two adjacent entries one numbered line: type, date, event, key and reversal flag,
// compared as text (a missing value as the empty text). The entity is not part of it.
struct Documento {
    QString tipo, data, evento, chave, estorno;

    static Documento of(const db::Cursor& c) {
        return {columnText(c[1]), columnText(c[2]), columnText(c[3]), columnText(c[5]), columnText(c[4])};
    }
    bool operator==(const Documento&) const = default;
};

// The wait window, released however the writing ends.
struct JanelaAguarde {
    const std::function<void(const QString&)>& create;

    explicit JanelaAguarde(const std::function<void(const QString&)>& c) : create(c) {
        if (create) create(QStringLiteral("AGUARDE_SALVANDO"));
    }
    ~JanelaAguarde() {
        try {
            if (create) create(QStringLiteral("LIBERA_A"));
        } catch (...) {
            // The window goes with the dialog; the numbering's own outcome is what matters here.
        }
    }
    JanelaAguarde(const JanelaAguarde&) = delete;
    JanelaAguarde& operator=(const JanelaAguarde&) = delete;
};

// The history as the line carries it: its first 150 characters (the field cleans them).
QString historicoDoCampo(const QString& discri) {
    return discri.left(150);
}

bool historicoEmBranco(const QString& historico) {
    return LimpaTexto(TiraQuebras(historico)).trimmed().isEmpty();
}

}  // namespace

// ---------------------------------------------------------------- statements

namespace sqldiario {

QString limpaNumeracao(const RunParameters& p) {
    // The entries with a ledger account get their new numbers over the old ones: cleared first,
    // each row would be changed twice in the transaction, and the engine keeps every row's
    // in-between version in memory until the end.
    return QStringLiteral("update CONDIA_TCE set SEQ_SAGRES = Null  WHERE ") +
           periodo(p, QStringLiteral("DATAE")) +
           QStringLiteral(" AND (BALCO IS NULL) AND (NOT SEQ_SAGRES IS NULL)");
}

QString lancamentosANumerar(const RunParameters& p) {
    // The columns' order makes the order of the numbering: "ORDER BY 2,3,4,5,6" is type, date,
    // event, reversal flag, key.
    return QStringLiteral("SELECT SEQUENCIA, TIPO, DATAE, EVENTO, ESTORNO, CHAVE FROM CONDIA_TCE WHERE ") +
           periodo(p, QStringLiteral("DATAE")) +
           QStringLiteral(" AND (NOT BALCO IS NULL) ORDER BY 2,3,4,5,6");
}

QString reservaNumeros() {
    return QStringLiteral(
        "SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, CAST(? AS BIGINT)) AS INTEGER) AS COD FROM RDB$DATABASE");
}

QString numeroAtual() {
    return QStringLiteral("SELECT CAST(GEN_ID(GEN_CONPLA_SAGRES_ID, 0) AS INTEGER) AS COD FROM RDB$DATABASE");
}

QString gravaNumeros(int quantos) {
    QString parametros, comandos;
    for (int i = 1; i <= quantos; ++i) {
        const QString n = QString::number(i);
        if (i > 1) parametros += QStringLiteral(", ");
        parametros +=
            QStringLiteral("N") + n + QStringLiteral(" INTEGER = ?, S") + n + QStringLiteral(" INTEGER = ?");
        comandos += QStringLiteral("UPDATE CONDIA_TCE SET SEQ_SAGRES = :N") + n +
                    QStringLiteral(" WHERE SEQUENCIA = :S") + n + QStringLiteral("; ");
    }
    return QStringLiteral("EXECUTE BLOCK (") + parametros + QStringLiteral(") AS BEGIN ") + comandos +
           QStringLiteral("END");
}

QString historicos(const RunParameters& p) {
    return QStringLiteral(
               "SELECT SEQ_SAGRES, SUBSTRING(DISCRI FROM 1 FOR 150) AS DISCRI FROM CONDIA_TCE WHERE ") +
           periodo(p, QStringLiteral("DATAE")) +
           QStringLiteral(
               " AND (NOT SEQ_SAGRES IS NULL) AND (NOT DISCRI IS NULL) ORDER BY SEQ_SAGRES, SEQUENCIA");
}

}  // namespace sqldiario

int NumeraDiario(db::Transaction& t, const RunParameters& p,
                 const std::function<void(const QString&)>& create, const std::function<void()>& vivo) {
    int contador = 0;
    const auto passo = [&] {
        if (vivo && ++contador % 256 == 0) vivo();
    };
    t.execute(sqldiario::limpaNumeracao(p));

    // Each entry's key and the place of its number among the month's new numbers (0, 1, ...).
    std::vector<std::pair<qint64, qint64>> numeros;
    qint64 novos = 0;
    {
        db::Cursor c = t.query(sqldiario::lancamentosANumerar(p));
        Documento anterior;
        bool primeiro = true;
        while (c.next()) {
            Documento documento = Documento::of(c);
            if (primeiro || !(documento == anterior)) {
                ++novos;
                primeiro = false;
                anterior = std::move(documento);
            }
            numeros.emplace_back(c[0].toInt(), novos - 1);
            passo();
        }
    }
    if (numeros.empty()) return 0;

    // The month's numbers are drawn from GEN_CONPLA_SAGRES_ID at once, in one block: the same
    // numbers one draw per entry gave, and no other numbering can take one in between. A check
    // counts on from the sequence's current value without drawing.
    qint64 base = 0;
    {
        db::Cursor n =
            p.checkOnly ? t.query(sqldiario::numeroAtual()) : t.query(sqldiario::reservaNumeros(), {novos});
        if (!n.next()) throw std::logic_error("GEN_CONPLA_SAGRES_ID did not answer");
        base = static_cast<qint64>(n[0].toInt()) - (p.checkOnly ? 0 : novos);
    }

    // Written a block of entries per statement: one statement per entry made the writing most of
    // a large month's export.
    JanelaAguarde janela(create);
    constexpr int kBloco = 128;
    std::optional<db::Statement> bloco;
    db::Params valores;
    valores.reserve(2 * kBloco);
    for (std::size_t i = 0; i < numeros.size();) {
        const int quantos = static_cast<int>(std::min<std::size_t>(kBloco, numeros.size() - i));
        valores.clear();
        for (int k = 0; k < quantos; ++k, ++i) {
            valores.emplace_back(base + 1 + numeros[i].second);
            valores.emplace_back(numeros[i].first);
            passo();
        }
        if (quantos < kBloco) {
            t.prepare(sqldiario::gravaNumeros(quantos)).execute(valores);
            continue;
        }
        if (!bloco) bloco = t.prepare(sqldiario::gravaNumeros(kBloco));
        bloco->execute(valores);
    }
    return static_cast<int>(numeros.size());
}

// ---------------------------------------------------------------- DiarioFinanceiro.txt

// No validation of its own; its tag serves the court unit code that does not fit.
const LayoutIdentity DiarioFinanceiroLayout::kIdentity{QStringLiteral("DiarioFinanceiro.txt"),
                                                       QStringLiteral("31. DIARIOFINANCEIRO"),
                                                       QStringLiteral("DIARIO FINANCEIRO"),
                                                       31,
                                                       kChDiario,
                                                       false,
                                                       QStringLiteral("35. DIARIOFINANCEIRO")};

const Record<DiarioRow>& DiarioFinanceiroLayout::record() {
    using F = Fields<DiarioRow>;
    using R = DiarioRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                  // 1
        F::code(8, "Número do Lançamento", [](const R& x) { return x.numero; }),  // 2
        F::date("Data", [](const R& x) { return x.data; }),                       // 3
        F::literal(1, "Estorno", [](const R& x) { return x.estorno; }),           // 4
        F::literal(1, "Tipo do Lançamento", [](const R& x) { return x.tipo; }),   // 5
        F::longText(150, "Histórico", [](const R& x) { return x.historico; }),    // 6
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),    // 7
    };
    return r;
}

bool DiarioFinanceiroLayout::before(FileContext& context, RowErrors& errors) {
    (void)errors;
    // The numbering is most of this file's time: the window handles its events meanwhile (a press on
    // "Cancelar" still takes effect after the file).
    ExportView* view = context.view;
    NumeraDiario(context.transaction, context.parameters, context.create, [view] {
        if (view) view->processEvents();
    });
    return true;
}

QString DiarioFinanceiroLayout::query(const RunParameters& p) const {
    // A typed entity (TIPO 1, the town hall) also sends the entries of indicator 2 of every
    // entity of type 1 or 2.
    QString filtro;
    if (!p.consolidated) {
        const QString ug = QStringLiteral("(A.UG IN(") + p.entityList() + QStringLiteral("))");
        filtro = p.mainEntity ? QStringLiteral(" AND (") + ug +
                                    QStringLiteral(" OR ((A.IE = 2) AND (E.TIPO IN (1,2))) )")
                              : QStringLiteral(" AND ") + ug;
    }
    const QString parte =
        QStringLiteral(
            "SELECT DISTINCT A.SEQ_SAGRES, COALESCE(A.ESTORNO, 'N') AS ESTORNO, A.UG, A.DATAE, A.TIPO FROM "
            "CONDIA_TCE A INNER JOIN TABEMPRESA E ON E.EMPRESA = A.UG WHERE ") +
        periodo(p, QStringLiteral("A.DATAE")) +
        QStringLiteral(" AND (NOT A.BALCO IS NULL) AND (NOT A.SEQ_SAGRES IS NULL) AND ");
    // December's closing entries (indicator 32 and above) are numbered but not sent.
    const QString encerramento = p.lastDay.month() == 12 ? QStringLiteral(" AND (A.IE < 32) ") : QString();
    return parte + QStringLiteral("(A.IE = 2)") + filtro + QStringLiteral(" UNION ALL ") + parte +
           QStringLiteral("(A.IE <> 2)") + encerramento + filtro;
}

void DiarioFinanceiroLayout::prepare(FileContext& context) {
    const RunParameters& p = context.parameters;
    m_codigoEntidade = !p.consolidated && p.mainEntity ? m_services.CodigoUG(p.entity) : QString();
    // One history per number: that of its first row (by SEQUENCIA) with a history that is not blank.
    m_historicos.clear();
    db::Cursor c = context.transaction.query(sqldiario::historicos(p));
    while (c.next()) {
        const qint64 numero = c[0].toInt();
        if (m_historicos.contains(numero)) continue;
        const QString historico = historicoDoCampo(c[1].toString());
        if (!historicoEmBranco(historico)) m_historicos.insert(numero, historico);
    }
}

std::optional<QString> DiarioFinanceiroLayout::row(const db::Cursor& c, RowErrors& errors) {
    DiarioRow x;
    x.codigoUG = m_codigoEntidade.isEmpty() ? m_services.CodigoUG(columnText(c[QStringLiteral("UG")]))
                                            : m_codigoEntidade;
    x.numero = columnText(c[QStringLiteral("SEQ_SAGRES")]);
    x.data = c[QStringLiteral("DATAE")].toDate();
    x.estorno = columnText(c[QStringLiteral("ESTORNO")]).trimmed() == QLatin1String("S")
                    ? QStringLiteral("2")
                    : QStringLiteral("1");
    x.tipo = columnText(c[QStringLiteral("TIPO")]);
    x.historico = m_historicos.value(c[QStringLiteral("SEQ_SAGRES")].toInt(), historicoNaoInformado());
    return record().formChecked(x, errors, QStringLiteral("SEQ. SAGRES: ") + x.numero);
}

void DiarioFinanceiroLayout::finish() noexcept {
    m_historicos.clear();
    m_codigoEntidade.clear();
}

}  // namespace tcepb
