#pragma once
// Annex VIII: for every decree of the period, the page of the act that opens the additional
// credit: its title, the articles, the entries it credits and reduces, the cover totals and the
// closing with place, date and signature.
#include "reports/anexoempenhos.h"

namespace tcepb::reports {

// Kind of credit, from the first budget-change row's expense entry: " suplementar ",
// " extraordinário " or " especial " (blank on each side).
QString tipoCredito(bool temEntrada, const Decimal& dotac, const QString& credito);

// The texts of the decree page. `decreto`: the entity's wording is the decree's (type "1"),
// otherwise the portaria's.
QString PPLABELDECRETOPrint(bool decreto, const QString& numdec, const QDate& dtlan, const QString& lei);
QString ppMemo1Print(const QString& tipo);
QString ppMemo2Print(bool decreto, const QString& cid);
QString ppMemo3Print(const QString& tipo, const Decimal& valor);
QString ppMemo4Print();
QString ppMemo5Print(bool decreto);
QString ppdataPrint(const QString& cid, const QDate& dtlan);
QString ppprefPrint(const QString& pren);
QString ppcargoPrint(const QString& pre);

// The month's full name of the regional settings, as the date line writes it ("março").
QString nomeMesExtenso(int mes);

extern const QString kNenhumDecreto;

class TdmAnexoDecretos : public TdmAnexo {
  public:
    using TdmAnexo::TdmAnexo;

    // The decree list of the period (NUMDEC, DTLAN, LEI).
    AnexoQuery consultaDecretos() const;
    // The detail sets of one decree, with DECRETO bound.
    static QString sqlAlteracoes();
    static QString sqlPositivos();
    static QString sqlReducoes();
    static QString sqlTotais();
    static QString sqlTipoEntidade();
    static QString sqlEntrada();

    // No decree: the warning, and nothing printed.
    void Imprime(AnexoView& view) override;
    Report monta() override;

  private:
    struct Detalhes {
        std::vector<Record> alteracoes, positivos, reducoes, totais;
    };
    // cdsImprimirAfterOpen / cdsImprimirAfterScroll: the sets of the current decree (none for a
    // decree numbered 0 or less).
    Detalhes cdsImprimirAfterScroll(const Record& decreto);
    // RelatorioPreviewFormCreate: reference and entity line.
    void RelatorioPreviewFormCreate(Report& r) const;
    bool m_decreto = true;
};

}  // namespace tcepb::reports
