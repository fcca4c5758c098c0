#pragma once
// The text editor in which a generated file opens (BLOCO_NOTAS of [PCEPB] in TCEPBPARAM.INI).
#include <QDialog>

class QLineEdit;

namespace tcepb::gui {

class TfrmCaminhoNotas : public QDialog {
    Q_OBJECT
  public:
    // `arquivoParametros`: the data folder's TCEPBPARAM.INI.
    explicit TfrmCaminhoNotas(const QString& arquivoParametros, QWidget* parent = nullptr);

    QLineEdit* caminho() const { return m_caminho; }
    // "&Salvar": writes the path and says so (or says that it could not).
    void salva();

  private:
    void procura();
    QString m_arquivo;
    QLineEdit* m_caminho;
};

}  // namespace tcepb::gui
