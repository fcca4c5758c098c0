#pragma once
// The main window's left bar: groups under a caption, each with its buttons, all open.
#include <QList>
#include <QStringList>
#include <QWidget>

class QToolButton;
class QVBoxLayout;

namespace tcepb::gui {

class TBarraGrupos : public QWidget {
    Q_OBJECT
  public:
    explicit TBarraGrupos(QWidget* parent = nullptr);

    void adicionaGrupo(const QString& legenda);
    // A button of the last group; the caption is kept as given, blanks included.
    QToolButton* adicionaBotao(const QString& legenda, const QString& dica = {});

    QStringList grupos() const;
    QList<QToolButton*> botoes(int grupo) const;

  private:
    struct Grupo {
        QString legenda;
        QList<QToolButton*> botoes;
        QVBoxLayout* layout;
    };
    QList<Grupo> m_grupos;
    QVBoxLayout* m_layout;
};

}  // namespace tcepb::gui
