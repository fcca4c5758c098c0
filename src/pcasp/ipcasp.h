#pragma once
// The interfaces of the PCASP engine. An engine is reached only through an IPCASP reference; it
// lives while one is held and releases its data access (pcasp/pcaspdataaccess.h) when it goes.
// Nothing here knows the session: the session holds an engine through this header alone.
#include <QString>
#include <QVariant>
#include <memory>

namespace tcepb {

// The accounting rule of an expense category: accounts and journal filters of both sides.
class IPCASPDespesaResult {
  public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString ContaDebito() const = 0;
    virtual QString FiltroDebito() const = 0;
    virtual QString ContaCredito() const = 0;
    virtual QString FiltroCredito() const = 0;
    virtual void SetContaDebito(const QString& valor) = 0;
    virtual void SetContaCredito(const QString& valor) = 0;
    virtual void SetFiltroDebito(const QString& valor) = 0;
    virtual void SetFiltroCredito(const QString& valor) = 0;
};

// The accounting rule of a revenue code: the variation side (V) and the accrual side (C).
class IPCASPReceitaResult {
  public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString CONTA_BALCO_PATRIM_V() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString CONTA_BALCO_PATRIM_C() const = 0;
    virtual QString FILTRO_BALCO_PATRIM_C() const = 0;
    virtual void SetCONTA_BALCO_PATRIM_V(const QString& valor) = 0;
    virtual void SetCONTA_BALCO_PATRIM_C(const QString& valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_V(const QString& valor) = 0;
    virtual void SetFILTRO_BALCO_PATRIM_C(const QString& valor) = 0;
};

// The engine of one state and exercise year.
class IPCASP {
  public:
    virtual ~IPCASP() = default;

    virtual std::shared_ptr<IPCASPDespesaResult> RegraDespesa(const QString& catec) = 0;
    virtual std::shared_ptr<IPCASPReceitaResult> RegraReceita(const QString& codre) = 0;
    virtual bool UtilizaPcasp() = 0;
    virtual bool UtilizaPcaspEstado() = 0;
    virtual bool UtilizaPlanoPadrao() const = 0;
    virtual QString UFReceita() const = 0;
    virtual QString UFDespesa() const = 0;
    virtual QString UFPlano() const = 0;
    virtual bool NovaEstruturaReceita() const = 0;
    virtual int NiveisReceita() const = 0;
    virtual QString MascaraReceita() const = 0;
    // Length of the default sub-detail of the state; 0 for a code that is not a state.
    virtual int TamanhoSubdesdobro(const QString& uf) const = 0;
    virtual QString ContaContrapartida(const QString& conta) = 0;
    // The definition of a current-account type in a mode, written into `valor`: a QStringList of
    // key columns for mode "A", an SQL fragment otherwise. Where the plan defines no such type
    // or mode, `valor` keeps what the caller put in it.
    virtual void ContaCorrente(int tipo, const QString& modo, QVariant& valor) const = 0;
    // The fragments of an information type of the balance matrix (modes "S", "L", "G"), written
    // into `valor` in the same way.
    virtual void InformacaoMSC(int tipo, const QString& modo, QVariant& valor) const = 0;
    // The contents of an auxiliary file kept in the reference database; null when there is none.
    virtual QVariant ArquivoAuxiliar(const QString& nomeArquivo) = 0;
    virtual QString FiltroRecursoLivre(const QString& alias) const = 0;
    virtual bool CatecValida(const QString& catec, bool somenteAnalitica) = 0;
    virtual QString FiltroCatec(const QString& catec) = 0;
};

using IPCASPRef = std::shared_ptr<IPCASP>;

}  // namespace tcepb
