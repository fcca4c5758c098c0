#pragma once
// TFSagreEntidade: "Relacionamento das Entidades Contábeis (ZELT - SAGRES)". The grid edits the
// court unit code of each entity; "&OK" saves through TDM_SagreEntidade and closes, "&Voltar"
// closes and drops the edits. A refused save is shown through TrataErros and the edits stay.
#include <memory>

#include "mapping/sagreentidade.h"
#include "ui/editorform.h"

class QPushButton;
class QTableView;

namespace tcepb::gui {

class GridModel;

class TFSagreEntidade : public EditorForm {
    Q_OBJECT
  public:
    explicit TFSagreEntidade(Tdm& dm, QWidget* parent = nullptr);
    ~TFSagreEntidade() override;

    TDM_SagreEntidade& modulo() { return *m_modulo; }
    QTableView* grade() const { return m_grade; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnVoltar() const { return m_voltar; }

  public slots:
    // "&OK": true when saved.
    bool salvar();

  private:
    std::unique_ptr<TDM_SagreEntidade> m_modulo;
    GridModel* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_voltar = nullptr;
};

}  // namespace tcepb::gui
