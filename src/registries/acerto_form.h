#pragma once
// TfrmAcerto: "Acerta Informações Gerais para Importação". Three groups (programme, action,
// budget unit), each with its code, its reference, a search through the code lookup and
// "Executar"; the programme group also moves every bank and chart account.
#include <memory>

#include "registries/acerto.h"
#include "ui/editorform.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tcepb::gui {

class TfrmAcerto : public EditorForm, public VisaoAcerto {
    Q_OBJECT
  public:
    explicit TfrmAcerto(Tdm& dm, QWidget* parent = nullptr);
    ~TfrmAcerto() override;

    QLineEdit* edCodigo(int grupo) const { return m_codigo[grupo]; }
    QComboBox* cbReferencia(int grupo) const { return m_referencia[grupo]; }
    QToolButton* btnPesquisa(int grupo) const { return m_pesquisa[grupo]; }
    QPushButton* btnExecutar(int grupo) const { return m_executar[grupo]; }
    QPushButton* btnTodasContas() const { return m_todas; }
    QPushButton* btnVoltar() const { return m_voltar; }

    // VisaoAcerto
    void focoReferencia(int grupo) override;
    void focoCodigo(int grupo) override;

  public slots:
    void pesquisa(int grupo);
    void executa(int grupo);
    void colocaTodas();

  private:
    std::unique_ptr<TDM_Acerto> m_modulo;
    QLineEdit* m_codigo[3] = {};
    QComboBox* m_referencia[3] = {};
    QToolButton* m_pesquisa[3] = {};
    QPushButton* m_executar[3] = {};
    QPushButton* m_todas = nullptr;
    QPushButton* m_voltar = nullptr;
};

}  // namespace tcepb::gui
