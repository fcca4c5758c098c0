#pragma once
// TDestravarRegistros: "  Retirar Trava dos Registros". The user picks today or one of the two
// days before it and "&Destravar" clears the sent-to-court marks of that day's records.
#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

#include "registries/destravar.h"

class QPushButton;
class QRadioButton;

namespace tcepb {
class Tdm;
}

namespace tcepb::gui {

class TDestravarRegistros : public QDialog {
    Q_OBJECT
  public:
    // "Destravar" pressed with no day chosen.
    static inline const QString kMensagemSemDia =
        QStringLiteral("Escolha o dia a destravar: Hoje, 1 dia anterior ou 2 dias anteriores.");
    explicit TDestravarRegistros(Tdm& dm, QWidget* parent = nullptr);
    ~TDestravarRegistros() override;

    QRadioButton* item(int i) const { return m_itens[i]; }
    QPushButton* btnDestravar() const { return m_destravar; }
    QPushButton* btnVoltar() const { return m_voltar; }
    // The chosen item, -1 when none.
    int itemEscolhido() const;

    // "&Destravar": a database error goes to the application's error handler.
    void destrava();

  private:
    std::unique_ptr<TDM_Destravar> m_dm;
    QRadioButton* m_itens[3] = {};
    QPushButton* m_destravar = nullptr;
    QPushButton* m_voltar = nullptr;
};

}  // namespace tcepb::gui
