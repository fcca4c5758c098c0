#pragma once
// The rule results the engine hands out as interface references.
#include "pcasp/ipcasp.h"

namespace tcepb {

class TPCASPDespesaResult final : public IPCASPDespesaResult {
  public:
    QString ContaDebito() const override { return FContaDebito; }
    QString FiltroDebito() const override { return FFiltroDebito; }
    QString ContaCredito() const override { return FContaCredito; }
    QString FiltroCredito() const override { return FFiltroCredito; }
    void SetContaDebito(const QString& valor) override { FContaDebito = valor; }
    void SetContaCredito(const QString& valor) override { FContaCredito = valor; }
    void SetFiltroDebito(const QString& valor) override { FFiltroDebito = valor; }
    void SetFiltroCredito(const QString& valor) override { FFiltroCredito = valor; }

  private:
    QString FFiltroCredito;
    QString FFiltroDebito;
    QString FContaCredito;
    QString FContaDebito;
};

class TPCASPReceitaResult final : public IPCASPReceitaResult {
  public:
    QString CONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString FILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString CONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString FILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void SetCONTA_BALCO_PATRIM_V(const QString& valor) override { FCONTA_BALCO_PATRIM_V = valor; }
    void SetCONTA_BALCO_PATRIM_C(const QString& valor) override { FCONTA_BALCO_PATRIM_C = valor; }
    void SetFILTRO_BALCO_PATRIM_V(const QString& valor) override { FFILTRO_BALCO_PATRIM_V = valor; }
    void SetFILTRO_BALCO_PATRIM_C(const QString& valor) override { FFILTRO_BALCO_PATRIM_C = valor; }

  private:
    QString FCONTA_BALCO_PATRIM_V;
    QString FFILTRO_BALCO_PATRIM_V;
    QString FCONTA_BALCO_PATRIM_C;
    QString FFILTRO_BALCO_PATRIM_C;
};

}  // namespace tcepb
