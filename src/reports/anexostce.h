#pragma once
// The annex dialog's logic: the month and entity boxes, the reference period, and the printing
// of the clicked annex through its data module. The form (reports/anexostce_form.*) builds the
// controls and implements the view.
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "reports/anexo.h"

namespace tcepb::reports {

struct ItemAnexo {
    QString anexo;      // "ANEXO I"
    QString descricao;  // "Relação de Empenhos Emitidos no Exercício"
    QString romano;     // "I"
};
const std::vector<ItemAnexo>& listaAnexos();

// The annex's data module for the parameters (index as in listaAnexos()).
std::unique_ptr<TdmAnexo> makeAnexo(int indice, db::Connection& conexao, const AnexoParameters& p);

class AnexosTCEView {
  public:
    virtual ~AnexosTCEView() = default;
    // A message box with a warning icon.
    virtual void mensagem(const QString& texto, const QString& titulo) = 0;
    virtual void focaMes() = 0;
    virtual void mostraAguarde() = 0;
    virtual void fechaAguarde() = 0;  // called in any case, also when printing fails
    virtual AnexoView& impressao() = 0;
};

extern const QString kEscolhaMes;

class TdmAnexosTCE {
  public:
    TdmAnexosTCE(db::Connection& conexao, AnexosTCEView& view);

    // "01 - Janeiro" ... "12 - Dezembro".
    static QStringList itensMes();

    // FormShow: the entity box's items, "00 - CONSOLIDADO" first; CodEmp becomes "00".
    QStringList FormShow();
    void cboEntChange(const QString& item);
    // The reference period of the month item (January from the 2nd).
    void CBMESChange(const QString& item);
    // Prints annex `indice`. A period (both dates valid) overrides the month. Answers false when
    // nothing was printed because neither a month nor a period was given, or the period is not
    // within the exercise.
    bool lstMunicipaisClick(int indice, const QDate& dataIni, const QDate& dataFim);
    // True when both dates belong to the exercise year; otherwise the message "A Data ... Não
    // Pertence ao Exercício de ...!" naming the first date outside it, and false.
    bool periodoNoExercicio(const QDate& dataIni, const QDate& dataFim);

    QString CodEmp = QStringLiteral("00");
    QString itemEntidade = QStringLiteral("00 - CONSOLIDADO");
    QDate DtIni, DtFim;
    QString sDtIni, sDtFim;
    int mes = 0;              // the month box's month (0: none chosen)
    QString VGRUPO, VCODIGO;  // the source-of-funds group is never shown: both stay empty
    int ano() const { return m_ano; }

  private:
    db::Connection& m_conexao;
    AnexosTCEView& m_view;
    int m_ano;
};

}  // namespace tcepb::reports
