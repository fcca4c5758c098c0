#include "pcasp/tpcasp.h"

#include <stdexcept>

#include "pcasp/catec.h"
#include "pcasp/contacorrente.h"
#include "pcasp/informacaomsc.h"
#include "pcasp/pcaspresults.h"
#include "pcasp/recursolivre.h"
#include "pcasp/sqlquote.h"

namespace tcepb {
namespace {

const QString kPadrao = QStringLiteral("SP");

bool marcado(const ClientDataSet& ds, int coluna) {
    return !ds.isEmpty() && ds.text(0, coluna).trimmed() == QLatin1String("S");
}

// The court's rule filters name the journal's account as a placeholder.
QString comConta(QString filtro) {
    return filtro.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

}  // namespace

IPCASPRef TPCASP::Create(const QString& Estado, const QString& Exercicio,
                         std::shared_ptr<IPCASPDataAccess> DataAccess) {
    return std::make_shared<TPCASP>(Estado, Exercicio, std::move(DataAccess));
}

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess)
    : FDataAccess(std::move(DataAccess)),
      FExercicio(Exercicio.trimmed()),
      FEstado(Estado.trimmed()),
      m_uf(PCASPUF(FEstado)) {
    if (!FDataAccess) throw std::invalid_argument("TPCASP: no data access");
    FPCASPAtivo = marcado(FDataAccess->ConsultaContabil(QStringLiteral("select pcasp from cadcli"), {}), 0);
    // Minas Gerais reads the resource source as the court codes it; up to 2017 as the suite's own.
    if (FEstado == QLatin1String("MG")) {
        FFiltroFonte = ano() > 2017 ? QStringLiteral(
                                          " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  "
                                          "SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ")
                                    : QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    }
    escolheEstadosDasRegras();
}

int TPCASP::ano() const {
    return FExercicio.toInt();
}

bool TPCASP::estadoEm(std::initializer_list<const char*> estados) const {
    for (const char* e : estados)
        if (FEstado == QLatin1String(e)) return true;
    return false;
}

// Roraima, Piauí and Paraíba took the standard rules before 2014 (Pernambuco only its chart);
// otherwise the state's row says whether it uses them.
void TPCASP::escolheEstadosDasRegras() {
    const ClientDataSet flags = FDataAccess->ConsultaPCASP(
        QStringLiteral(
            "select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP "
            "where uf = ?"),
        {FEstado});
    const bool antigo = ano() < 2014;
    const bool regrasPadraoAntigas = antigo && estadoEm({"RR", "PI", "PB"});
    F_UF_RECEITA = regrasPadraoAntigas || marcado(flags, 0) ? kPadrao : FEstado;
    F_UF_DESPESA = regrasPadraoAntigas || marcado(flags, 1) ? kPadrao : FEstado;
    FUtilizaPlanoPadrao = (antigo && estadoEm({"RR", "PI", "PB", "PE"})) || marcado(flags, 2);
    F_UF_PLANO = FUtilizaPlanoPadrao ? kPadrao : FEstado;
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::RegraDespesa(const QString& catec) {
    auto resultado = std::make_shared<TPCASPDespesaResult>();
    if (!m_uf) return resultado;  // rules are kept per state
    const QString chave = TCatec(catec).ToString(*m_uf, FExercicio);
    ClientDataSet regra =
        FDataAccess->ConsultaPCASP(QStringLiteral("select * from TABCATEC where CATEC = ") +
                                       sqlTextParameter(chave) + QStringLiteral(" and uf = ? and ano = ? "),
                                   {chave, F_UF_DESPESA, FExercicio});
    // Rio Grande do Sul keeps rules of its own sub-details in the accounting database.
    if (regra.isEmpty() && *m_uf == TPCASPUF::UfRS) {
        regra = FDataAccess->ConsultaContabil(QStringLiteral("select * from tabcatec_sub where catecsub = ") +
                                                  sqlTextParameter(catec) +
                                                  QStringLiteral(" and valido = 'S' and importado = 'N' "),
                                              {catec});
    }
    if (regra.isEmpty()) return resultado;
    resultado->SetFiltroDebito(comConta(regra.text(0, QStringLiteral("EMPENHO_DEBITO"))));
    resultado->SetFiltroCredito(comConta(regra.text(0, QStringLiteral("EMPENHO_CREDITO"))));
    resultado->SetContaDebito(regra.text(0, QStringLiteral("CONTA_VARIACAO")));
    resultado->SetContaCredito(regra.text(0, QStringLiteral("CONTA_COMPETEN")));
    return resultado;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::RegraReceita(const QString& codre) {
    auto resultado = std::make_shared<TPCASPReceitaResult>();
    if (!m_uf) return resultado;
    const QString chave = TCodre(codre).ToString(*m_uf, FExercicio);
    const ClientDataSet regra =
        FDataAccess->ConsultaPCASP(QStringLiteral("select * from tabreceita where codre = ") +
                                       sqlTextParameter(chave) + QStringLiteral(" and uf = ? and ano = ? "),
                                   {chave, F_UF_RECEITA, FExercicio});
    if (regra.isEmpty()) return resultado;
    resultado->SetFILTRO_BALCO_PATRIM_V(comConta(regra.text(0, QStringLiteral("FILTRO_VARIACAO"))));
    resultado->SetFILTRO_BALCO_PATRIM_C(comConta(regra.text(0, QStringLiteral("FILTRO_COMPETEN"))));
    resultado->SetCONTA_BALCO_PATRIM_V(regra.text(0, QStringLiteral("CONTA_VARIACAO")));
    resultado->SetCONTA_BALCO_PATRIM_C(regra.text(0, QStringLiteral("CONTA_COMPETEN")));
    return resultado;
}

bool TPCASP::UtilizaPcasp() {
    if (!FCunsultaUtilizaPcasp) return FUtilizaPcasp;
    if (FExercicio == QLatin1String("2014") && FEstado == QLatin1String("PA") && FPCASPAtivo) {
        FUtilizaPcasp = true;
    } else {
        const ClientDataSet ds = FDataAccess->ConsultaPCASP(
            QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ?"), {FEstado});
        // A state without a first year has not adopted the chart.
        const QString inicial = ds.isEmpty() ? QString() : ds.text(0, 0).trimmed();
        FUtilizaPcasp = !inicial.isEmpty() && inicial <= FExercicio;
    }
    FCunsultaUtilizaPcasp = false;
    return FUtilizaPcasp;
}

bool TPCASP::UtilizaPcaspEstado() {
    return UtilizaPcasp() && estadoEm({"PR", "TO", "RO", "MT", "AL", "RS", "PA"});
}

bool TPCASP::NovaEstruturaReceita() const {
    return !(ano() < 2018 || (FEstado == QLatin1String("TO") && ano() == 2018));
}

int TPCASP::NiveisReceita() const {
    if (NovaEstruturaReceita()) {
        if (estadoEm({"RS", "MT", "TO", "RO", "PR", "AL"})) return 11;
        if (estadoEm({"BA"})) return 10;
        if (estadoEm({"AC", "CE", "PA", "RN"})) return 9;
        if (F_UF_RECEITA == kPadrao && ano() >= 2019) return 9;
        return 8;
    }
    if (estadoEm({"TO", "AL"})) return 11;
    if (estadoEm({"RO", "RS"})) return 10;
    if (estadoEm({"PR"})) return 9;
    if (estadoEm({"MT", "PA", "AC"})) return 8;
    return 7;
}

QString TPCASP::MascaraReceita() const {
    const int niveis = NiveisReceita();
    if (NovaEstruturaReceita()) {
        switch (niveis) {
            case 11:
                return QStringLiteral(R"(0000\.00\.0\.0\.00\.00\.00\.00;1;_)");
            case 10:
                return QStringLiteral(R"(0000\.00\.0\.0\.00\.00\.00;1;_)");
            case 9:
                return QStringLiteral(R"(0000\.00\.0\.0\.00\.00;1;_)");
            default:
                return QStringLiteral(R"(0000\.00\.0\.0\.00;1;_)");
        }
    }
    switch (niveis) {
        case 11:
            return QStringLiteral(R"(0000\.00\.00\.00\.00\.00\.00\.00;1;_)");
        case 10:
            return QStringLiteral(R"(0000\.00\.00\.00\.00\.00\.00;1;_)");
        case 9:
            return QStringLiteral(R"(0000\.00\.00\.00\.00\.00;1;_)");
        case 8:
            return QStringLiteral(R"(0000\.00\.00\.00\.00;1;_)");
        default:
            return QStringLiteral(R"(0000\.00\.00\.00;1;_)");
    }
}

int TPCASP::TamanhoSubdesdobro(const QString& uf) const {
    const std::optional<TPCASPUF> estado = PCASPUF(uf);
    return estado ? static_cast<int>(SubdesdobroPadrao(*estado).size()) : 0;
}

// In the closing event's groups a debit account is followed by its credit counterpart.
QString TPCASP::ContaContrapartida(const QString& conta) {
    const ClientDataSet grupos = FDataAccess->ConsultaPCASP(
        QStringLiteral(
            "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=? "
            "AND UF = ? ORDER BY GRUPO"),
        {QString::number(ano() - 1), F_UF_PLANO});
    const int linha = grupos.locate(QStringLiteral("CONTA"), {conta});
    if (linha < 0 || linha + 1 >= grupos.rowCount()) return {};
    if (grupos.text(linha, QStringLiteral("D_C")).trimmed() != QLatin1String("D")) return {};
    return grupos.text(linha + 1, QStringLiteral("CONTA"));
}

void TPCASP::ContaCorrente(int tipo, const QString& modo, QVariant& valor) const {
    DefinicaoContaCorrente(F_UF_PLANO, ano(), tipo, modo, FFiltroFonte, valor);
}

void TPCASP::InformacaoMSC(int tipo, const QString& modo, QVariant& valor) const {
    DefinicaoMSC(ano(), NiveisReceita(), tipo, modo, valor);
}

QVariant TPCASP::ArquivoAuxiliar(const QString& nomeArquivo) {
    const QString nome = nomeArquivo.toUpper();
    const ClientDataSet ds = FDataAccess->ConsultaPCASP(
        QStringLiteral("select codigo,dados from arq_aux where nomearq = ") + sqlTextParameter(nome), {nome});
    return ds.isEmpty() ? QVariant() : ds.value(0, QStringLiteral("DADOS"));
}

QString TPCASP::FiltroRecursoLivre(const QString& alias) const {
    return tcepb::FiltroRecursoLivre(FEstado, alias);
}

}  // namespace tcepb
