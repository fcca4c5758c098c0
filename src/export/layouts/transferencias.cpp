#include "export/layouts/transferencias.h"

#include "common/funcoes.h"
#include "export/codigoug.h"
#include "export/columntext.h"
#include "export/layouts/orcamento_comum.h"
#include "export/runparameters.h"

namespace tcepb {
namespace {

// Where the amounts of the file are entered, for an amount too long for its field.
const QString kSolucaoValorTransferencia =
    QStringLiteral("INFORME NO MODULO CONTAS MENU \"TESOURARIA\", TRANSFERÊNCIAS");

constexpr int kChTransfRecebida = 21;   // "22. Transf. Recebida"
constexpr int kChTransfConcedida = 22;  // "23. Transf. Concedida"

}  // namespace

TransferenciaLayout::TransferenciaLayout(Sentido sentido, LayoutServices services)
    : m_sentido(sentido), m_services(std::move(services)) {}

const LayoutIdentity& TransferenciaLayout::identity(Sentido sentido) {
    // No validation of their own; the tag serves the court unit code that does not fit.
    static const LayoutIdentity recebida{QStringLiteral("TransfRecebida.txt"),
                                         QStringLiteral("22. TRANSFRECEBIDA"),
                                         QStringLiteral("TRANSFERENCIA RECEBIDA"),
                                         22,
                                         kChTransfRecebida,
                                         false};
    static const LayoutIdentity concedida{QStringLiteral("TransfConcedida.txt"),
                                          QStringLiteral("23. TRANSFCONCEDIDA"),
                                          QStringLiteral("TRANSFERENCIA CONCEDIDA"),
                                          23,
                                          kChTransfConcedida,
                                          false};
    return sentido == Sentido::Recebida ? recebida : concedida;
}

const Record<TransferenciaRow>& TransferenciaLayout::record() {
    using F = Fields<TransferenciaRow>;
    using R = TransferenciaRow;
    static const Record<R> r{
        campoCodigoUG<R>([](const R& x) { return x.codigoUG; }),                         // 1
        F::code(6, "Outra Unidade Gestora", [](const R& x) { return x.outraUnidade; }),  // 2
        F::literal(1, "Tipo da Transferência", [](const R& x) { return x.tipo; }),       // 3
        F::literal(1, "Tipo do Lançamento", [](const R& x) { return x.lancamento; }),    // 4
        F::value(
            16, "Valor", [](const R& x) { return x.valor; }, kSolucaoValorTransferencia),  // 5
        F::constant(6, "Final do Registro", RunParameters::unitPlaceholder()),             // 6
    };
    return r;
}

QString TransferenciaLayout::query(const RunParameters& p) const {
    const bool recebida = m_sentido == Sentido::Recebida;
    // The type comes from the destination: for a received transfer, the exported unit itself.
    return QStringLiteral("SELECT ") +
           (recebida ? QStringLiteral("O.CODAUDESP AS ENT_TRANSF")
                     : QStringLiteral("D.CODAUDESP AS ENT_BENEF")) +
           QStringLiteral(
               ", CASE WHEN D.TIPO = 2 THEN '1' WHEN T.VALOR < 0 THEN '8' ELSE '9' END AS TIPO, SUM(T.VALOR) "
               "AS "
               "VALOR FROM TRANSFENTIDADE T INNER JOIN TABEMPRESA O ON O.EMPRESA = T.ENTIDADEORIGEM INNER "
               "JOIN "
               "TABEMPRESA D ON D.EMPRESA = T.ENTIDADEDESTINO INNER JOIN DESCON C ON C.CONTA = ") +
           (recebida ? QStringLiteral("T.CONTADESTINO") : QStringLiteral("T.CONTAORIGEM")) +
           QStringLiteral(
               " LEFT JOIN VINCODIGO ON VINCODIGO.VINGRUPO = C.VINGRUPO AND VINCODIGO.VINCODIGO = "
               "C.VINCODIGO "
               "WHERE ") +
           (recebida ? QStringLiteral(
                           "(D.CODAUDESP = ?) AND (coalesce(O.CODAUDESP,0) <> coalesce(D.CODAUDESP,0)) ")
                     : QStringLiteral("(O.CODAUDESP = ?) AND (D.CODAUDESP <> O.CODAUDESP) ")) +
           QStringLiteral("AND (T.DTLAN >= ") + p.firstDaySql() + QStringLiteral(" AND T.DTLAN <= ") +
           p.lastDaySql() + QStringLiteral(") GROUP BY 1, 2");
}

db::Params TransferenciaLayout::queryParameters(const RunParameters& p) const {
    // The dialog admits digits only; a code that is no number selects nothing.
    bool ok = false;
    const qint64 unidade = p.unit.toLongLong(&ok);
    if (!ok) return {db::Value(db::Null{})};
    return {db::Value(static_cast<std::int64_t>(unidade))};
}

void TransferenciaLayout::prepare(FileContext& context) {
    (void)context;
    m_codigoUG = m_services.CodigoUG(QStringLiteral("0"));
}

std::optional<QString> TransferenciaLayout::row(const db::Cursor& c, RowErrors& errors) {
    TransferenciaRow x;
    x.codigoUG = m_codigoUG;
    x.outraUnidade = columnText(c[0]);
    x.tipo = columnText(c[QStringLiteral("TIPO")]);
    x.valor = c[QStringLiteral("VALOR")].toDecimal();
    x.lancamento = x.valor > Decimal() ? QStringLiteral("1") : QStringLiteral("2");
    return record().formChecked(x, errors, x.outraUnidade);
}

}  // namespace tcepb
