/*
 * Runs the TCE annex screen. It holds the chosen entity, month and period, checks the dates
 * against the exercise year, and on a click builds AnexoParameters and the annex object that
 * prints them. listaAnexos and makeAnexo share one index: item i of the list is the annex that
 * case i creates. Before lstMunicipaisClick can print, CBMESChange must have set a valid month, or
 * the click must bring two valid dates.
 */
#include "reports/anexostce.h"

#include "common/clock.h"
#include "common/funcoes_data.h"
#include "reports/anexodecretos.h"
#include "reports/anexosdiversos.h"

namespace tcepb::reports {

const QString kEscolhaMes = QStringLiteral("Escolha o Mês de Referência ou Informe um Período !");

// Built once on first use. The third field is the annex's roman numeral.
const std::vector<ItemAnexo>& listaAnexos() {
    static const std::vector<ItemAnexo> lista{
        {QStringLiteral("ANEXO I"), QStringLiteral("Relação de Empenhos Emitidos no Exercício"),
         QStringLiteral("I")},
        {QStringLiteral("ANEXO II"), QStringLiteral("Relação dos Restos a Pagar no Exercício"),
         QStringLiteral("II")},
        {QStringLiteral("ANEXO III"), QStringLiteral("Relação dos Restos a Pagar por Fornecedor"),
         QStringLiteral("III")},
        {QStringLiteral("ANEXO IV"), QStringLiteral("Bens Incorporados"), QStringLiteral("IV")},
        {QStringLiteral("ANEXO V"), QStringLiteral("Quadro de Detalhamento da Despesa"), QStringLiteral("V")},
        {QStringLiteral("ANEXO VI"),
         QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento"), QStringLiteral("VI")},
        {QStringLiteral("ANEXO VII"),
         QStringLiteral("Demons. Origem e Apli. Rec. não Consignados no Orçamento (Detalhado)"),
         QStringLiteral("VII")},
        {QStringLiteral("ANEXO VIII"), QStringLiteral("Emissão dos Decretos"), QStringLiteral("VIII")}};
    return lista;
}

// The index follows the order of listaAnexos. Any other index gives nullptr, which
// lstMunicipaisClick turns into false.
std::unique_ptr<TdmAnexo> makeAnexo(int indice, db::Connection& conexao, const AnexoParameters& p) {
    switch (indice) {
        case 0:
            return std::make_unique<TdmAnexoEmpenhos>(conexao, p);
        case 1:
            return std::make_unique<TdmAnexoRestos>(conexao, p);
        case 2:
            return std::make_unique<TdmAnexoRestosFornecedor>(conexao, p);
        case 3:
            return std::make_unique<TdmAnexoBens>(conexao, p);
        case 4:
            return std::make_unique<TdmAnexoQDD>(conexao, p);
        case 5:
            return std::make_unique<TdmAnexoExtra>(conexao, p);
        case 6:
            return std::make_unique<TdmAnexoExtraDetalhes>(conexao, p);
        case 7:
            return std::make_unique<TdmAnexoDecretos>(conexao, p);
        default:
            return nullptr;
    }
}

TdmAnexosTCE::TdmAnexosTCE(db::Connection& conexao, AnexosTCEView& view) : m_conexao(conexao), m_view(view) {
    bool ok = false;
    // The exercise year comes from the client record's mexer field; if it is not a number, the
    // current year is used.
    m_ano = readCliente(conexao).mexer.toInt(&ok);
    if (!ok) m_ano = clock::today().year();
}

// Each item starts with the two-digit month that CBMESChange parses.
QStringList TdmAnexosTCE::itensMes() {
    return {
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro")};
}

// The first item stands for the consolidated print, with code "00". Entity codes are padded to two
// digits, so entity 3 shows as "03 - name". Each call also resets the selection to consolidated.
QStringList TdmAnexosTCE::FormShow() {
    QStringList itens{QStringLiteral("00 - CONSOLIDADO")};
    for (const Record& r :
         readRecords(m_conexao, QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA")))
        itens << QStringLiteral("%1 - %2")
                     .arg(r.value(QStringLiteral("EMPRESA")).toLongLong(), 2, 10, QLatin1Char('0'))
                     .arg(r.text(QStringLiteral("NOME")));
    CodEmp = QStringLiteral("00");
    itemEntidade = itens.first();
    return itens;
}

// The entity number is what stands before " - ", whatever its length (entity 100 and above too).
void TdmAnexosTCE::cboEntChange(const QString& item) {
    itemEntidade = item;
    CodEmp = codigoDoItem(item);
}

void TdmAnexosTCE::CBMESChange(const QString& item) {
    bool ok = false;
    // Only the first two characters are read. A non-number or a value outside 1–12 sets mes to 0,
    // so a later print asks for a month.
    const int m = item.left(2).toInt(&ok);
    if (!ok || m < 1 || m > 12) {
        mes = 0;
        return;
    }
    mes = m;
    // For January DtIni is the second day, while sDtIni is always the first. DtFim is the month's
    // last day, 29 for February in a leap year.
    DtIni = QDate(m_ano, m, m == 1 ? 2 : 1);
    DtFim = QDate(m_ano, m, UltimoDiaMes(m, m_ano));
    sDtIni = AnexoParameters::literal(QDate(m_ano, m, 1));
    sDtFim = AnexoParameters::literal(DtFim);
}

namespace {

// Shows the waiting notice on construction and closes it on destruction, so every return after it
// closes the notice.
struct WaitGuard {
    explicit WaitGuard(AnexosTCEView& v) : view(v) { view.mostraAguarde(); }
    ~WaitGuard() { view.fechaAguarde(); }
    AnexosTCEView& view;
};

}  // namespace

// The database holds one exercise: a date of another year would print this year's figures under
// that year's months.
bool TdmAnexosTCE::periodoNoExercicio(const QDate& dataIni, const QDate& dataFim) {
    // The start date is checked first, and only the first date outside the year is reported.
    for (const QDate& d : {dataIni, dataFim}) {
        if (d.year() == m_ano) continue;
        m_view.mensagem(QStringLiteral("A Data %1 Não Pertence ao Exercício de %2!")
                            .arg(d.toString(QStringLiteral("dd/MM/yyyy")))
                            .arg(m_ano),
                        QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

bool TdmAnexosTCE::lstMunicipaisClick(int indice, const QDate& dataIni, const QDate& dataFim) {
    int mesAnexo = mes;
    // Only a pair of valid dates replaces the month's dates; mes itself stays as chosen. With one
    // date missing, the month path applies.
    if (dataIni.isValid() && dataFim.isValid()) {
        if (!periodoNoExercicio(dataIni, dataFim)) return false;
        sDtIni = AnexoParameters::literal(dataIni);
        sDtFim = AnexoParameters::literal(dataFim);
        DtIni = dataIni;
        DtFim = dataFim;
        // With only a period, the monthly sums take the month of its end.
        if (mesAnexo == 0) mesAnexo = dataFim.month();
    } else if (mes == 0) {
        m_view.mensagem(kEscolhaMes, QStringLiteral("Atenção"));
        m_view.focaMes();
        return false;
    }
    AnexoParameters p;
    p.codEmp = CodEmp;
    p.itemEntidade = itemEntidade;
    p.dtIni = DtIni;
    p.dtFim = DtFim;
    p.mes = mesAnexo;
    p.vgrupo = VGRUPO;
    p.vcodigo = VCODIGO;
    // The notice appears only after validation, so the messages above are never shown under it.
    const WaitGuard aguarde(m_view);
    std::unique_ptr<TdmAnexo> dm = makeAnexo(indice, m_conexao, p);
    // An unknown index returns false, and the guard closes the notice.
    if (!dm) return false;
    dm->Imprime(m_view.impressao());
    return true;
}

}  // namespace tcepb::reports
