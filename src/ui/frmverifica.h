#pragma once
// "Verificações": the read-only list that the pre-export check fills, and "Fecha&r".
#include <QDialog>
#include <QStringList>

class QPlainTextEdit;

namespace tcepb::gui {

class TFrmVerifica : public QDialog {
    Q_OBJECT
  public:
    explicit TFrmVerifica(QWidget* parent = nullptr);

    void adicionaLinha(const QString& linha);
    void defineLinhas(const QStringList& linhas);
    QStringList linhas() const;

  private:
    QPlainTextEdit* m_lista;
};

}  // namespace tcepb::gui
