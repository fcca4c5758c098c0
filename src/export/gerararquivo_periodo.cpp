// The period of the export dialog (a month, the budget, or one day) and the files each one ticks.
#include <QDate>

#include "common/funcoes.h"
#include "common/regional.h"
#include "export/arquivossagres.h"
#include "export/exportview.h"
#include "export/gerararquivo.h"

namespace tcepb {

bool TDM_GeraArquivoTXT::marcado(int box) {
    return arquivos()[static_cast<std::size_t>(box)].available() &&
           m_tela.checkBox(caixaArquivo(box), Comando::PEGA_CHECK).toBool();
}

// Only a file that can be written is ever ticked.
void TDM_GeraArquivoTXT::marca(int box, bool on) {
    m_tela.checkBox(caixaArquivo(box), Comando::ACAO,
                    on && arquivos()[static_cast<std::size_t>(box)].available());
}

void TDM_GeraArquivoTXT::desmarcaTodos() {
    for (int box = 0; box < kTotalArquivos; ++box) marca(box, false);
}

// Every file but the budget's appropriation and forecast and the files sent day by day.
void TDM_GeraArquivoTXT::marcaPadraoMensal() {
    desmarcaTodos();
    for (const ArquivoSagres& a : arquivos())
        if (a.box != kChDotacao && a.box != kChReceitaPrevista && !a.daily) marca(a.box, true);
}

int TDM_GeraArquivoTXT::_CHECKBOX(int operacao) {
    int count = 0;
    for (int box = 0; box < kTotalArquivos; ++box) {
        if (operacao == 0) {
            if (marcado(box)) ++count;
        } else if (operacao == 1) {
            marca(box, true);
        } else if (operacao == 2) {
            marca(box, false);
        }
    }
    return count;
}

void TDM_GeraArquivoTXT::_Marcar_todos() {
    _CHECKBOX(1);
    // The budget's opening files go once a year, with January's.
    if (!(m_params.firstDay.isValid() && m_params.firstDay.month() == 1))
        for (int box : {kChDiarioFinanceiro, kChDecretos, kChUnidadeOrcamentaria}) marca(box, false);
}

void TDM_GeraArquivoTXT::_CboMesChange(const QString& item) {
    bool ok = false;
    const int month = item.left(2).toInt(&ok);
    const int year = m_params.year.size() == 4 ? m_params.year.toInt() : 0;
    if (!ok || month < 1 || month > 12) {
        m_params.firstDay = m_params.lastDay = QDate();
        return;
    }
    m_params.firstDay = QDate(year, month, 1);
    m_params.lastDay = QDate(year, month, UltimoDiaMes(month, year));

    marca(kChDotacao, month == 1);
    marca(kChReceitaPrevista, month == 1);
    if (item.trimmed() == itensMes().front()) {
        desmarcaTodos();
        for (int box : {kChUnidadeOrcamentaria, kChProgramas, kChAcoes, kChDotacao}) marca(box, true);
    } else {
        marcaPadraoMensal();
    }
}

void TDM_GeraArquivoTXT::defineDia(const QString& data) {
    QDate day = QDate::fromString(data.trimmed(), regional::shortDateFormat());
    if (!day.isValid()) day = QDate::fromString(data.trimmed(), QStringLiteral("dd/MM/yyyy"));
    // An unreadable date leaves no period, which the run refuses before touching anything.
    m_params.firstDay = m_params.lastDay = day;
}

void TDM_GeraArquivoTXT::_ChDiario(const QString& data) {
    const bool diario = m_tela.checkBox(Caixa::Diario, Comando::PEGA_CHECK).toBool();
    m_tela.dateEdit(Comando::HABILITAR, diario);
    m_tela.monthList(Comando::HABILITAR, !diario);
    m_tela.monthList(Comando::MUDA_ITEMINDEX, -1);
    if (diario) {
        desmarcaTodos();
        for (const ArquivoSagres& a : arquivos())
            if (a.daily) marca(a.box, true);
        defineDia(data);
    } else {
        marcaPadraoMensal();
        m_params.firstDay = m_params.lastDay = QDate();  // the month list is empty again
    }
}

void TDM_GeraArquivoTXT::_DataChange(const QString& data) {
    if (m_tela.checkBox(Caixa::Diario, Comando::PEGA_CHECK).toBool()) defineDia(data);
}

}  // namespace tcepb
