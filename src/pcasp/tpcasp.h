#pragma once
// The PCASP engine of one state and exercise year. It chooses, once at creation, whose revenue,
// expense and chart rules apply ("SP" is the standard rule set), and reads its tables only
// through its data access.
#include <optional>

#include "pcasp/ipcasp.h"
#include "pcasp/pcaspdataaccess.h"
#include "pcasp/pcaspuf.h"

namespace tcepb {

class TPCASP final : public IPCASP {
  public:
    // Creates the engine; the caller keeps it only as an IPCASP reference. A database error while
    // choosing the rule states passes on.
    static IPCASPRef Create(const QString& Estado, const QString& Exercicio,
                            std::shared_ptr<IPCASPDataAccess> DataAccess);
    TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess);

    std::shared_ptr<IPCASPDespesaResult> RegraDespesa(const QString& catec) override;
    std::shared_ptr<IPCASPReceitaResult> RegraReceita(const QString& codre) override;
    bool UtilizaPcasp() override;
    bool UtilizaPcaspEstado() override;
    bool UtilizaPlanoPadrao() const override { return FUtilizaPlanoPadrao; }
    QString UFReceita() const override { return F_UF_RECEITA; }
    QString UFDespesa() const override { return F_UF_DESPESA; }
    QString UFPlano() const override { return F_UF_PLANO; }
    bool NovaEstruturaReceita() const override;
    int NiveisReceita() const override;
    QString MascaraReceita() const override;
    int TamanhoSubdesdobro(const QString& uf) const override;
    QString ContaContrapartida(const QString& conta) override;
    void ContaCorrente(int tipo, const QString& modo, QVariant& valor) const override;
    void InformacaoMSC(int tipo, const QString& modo, QVariant& valor) const override;
    QVariant ArquivoAuxiliar(const QString& nomeArquivo) override;
    QString FiltroRecursoLivre(const QString& alias) const override;
    bool CatecValida(const QString& catec, bool somenteAnalitica) override;
    QString FiltroCatec(const QString& catec) override;

  private:
    int ano() const;
    bool estadoEm(std::initializer_list<const char*> estados) const;
    void escolheEstadosDasRegras();
    // The standard economic categories of the year (uf 'ZZ'), loaded on first use and indexed.
    ClientDataSet& categoriasPadrao();

    std::shared_ptr<IPCASPDataAccess> FDataAccess;
    bool FPCASPAtivo = false;
    QString FExercicio;
    ClientDataSet CdsNMSC;
    bool m_nmscCarregado = false;
    QString FEstado;
    std::optional<TPCASPUF> m_uf;  // FEstado as one of the 27, when it is one
    QString FFiltroFonte;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA;
    QString F_UF_DESPESA;
    QString F_UF_PLANO;
};

}  // namespace tcepb
