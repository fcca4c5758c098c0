#pragma once
// TfrmAnexosTCE "Impressão de Anexos": month, optional period and entity, and the list of the
// eight annexes; a click prints the annex to a maximised preview at 100 % (print, or save as
// PDF). The rules live in TdmAnexosTCE; the main window shows this form as a maximised child.
#include <QWidget>
#include <functional>
#include <memory>

#include "reports/anexostce.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPrintPreviewDialog;
class QTreeWidget;
class QTreeWidgetItem;

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

class TfrmAguardeVista;

class TfrmAnexosTCE : public QWidget, public reports::AnexosTCEView, public reports::AnexoView {
    Q_OBJECT
  public:
    explicit TfrmAnexosTCE(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmAnexosTCE() override;

    reports::TdmAnexosTCE& modulo() { return *m_modulo; }
    QComboBox* CBMES() const { return m_cbMes; }
    QComboBox* cboEnt() const { return m_cboEnt; }
    QDateEdit* evDataIni() const { return m_dataIni; }
    QDateEdit* evDataFim() const { return m_dataFim; }
    QTreeWidget* lstMunicipais() const { return m_lista; }
    QGroupBox* GVin() const { return m_gvin; }
    // The date of a period field, invalid while it is blank.
    QDate data(QDateEdit* edit) const;

    // The name "Salvar como PDF" proposes for the annex last clicked: the one the command line
    // gives that annex for the same entity and month or period ("ANEXO_IV_01_032019.pdf").
    QString nomePdf() const;
    // The name chosen in the save dialog, with ".pdf" added when it has no such ending.
    static QString comExtensaoPdf(const QString& nome);

    // Called with each preview before it is shown (the tests close it from here).
    static void defineObservadorVisualizacao(std::function<void(QPrintPreviewDialog&)> observador);

    // AnexosTCEView
    void mensagem(const QString& texto, const QString& titulo) override;
    void focaMes() override;
    void mostraAguarde() override;
    void fechaAguarde() override;
    reports::AnexoView& impressao() override { return *this; }
    // AnexoView
    void imprime(const reports::Report& report) override;
    void aviso(const QString& texto) override;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void FormShow();
    void lstMunicipaisClick(QTreeWidgetItem* item);

    Tdm& m_dm;
    std::unique_ptr<reports::TdmAnexosTCE> m_modulo;
    std::unique_ptr<TfrmAguardeVista> m_aguarde;
    QComboBox* m_cbMes;
    QComboBox* m_cboEnt;
    QDateEdit* m_dataIni;
    QDateEdit* m_dataFim;
    QGroupBox* m_gvin;
    QLineEdit* m_vgrupo;
    QLineEdit* m_vcodigo;
    QTreeWidget* m_lista;
    bool m_mostrado = false;
    // The annex and the period dates of the last click, for the name of its PDF.
    int m_indice = -1;
    QDate m_ini, m_fim;
};

}  // namespace tcepb::gui
