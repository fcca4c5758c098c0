#pragma once
// TDM_Destravar: sets the sent-to-court mark (ENVIOU_TCE) back to "N" on the commitments,
// sub-commitments and liquidations of one recent day, so that the day's daily export can be made
// again. The three statements run in one transaction: a failure leaves the day as it was.
#include <QDate>
#include <QString>
#include <QStringList>

namespace tcepb {

class Tdm;

class TDM_Destravar {
  public:
    explicit TDM_Destravar(Tdm& dm) : m_dm(dm) {}

    // The radio group's items: "Hoje", "1 dia anterior", "2 dias anteriores".
    static const QStringList& itens();
    static const QString kMensagemSucesso;  // "Arquivos Destravados Com Sucesso!"

    // The day of item `item` (0 to 2) counted back from `hoje`, as "DD.MM.YYYY"; empty with no
    // item chosen (any other index).
    static QString dia(int item, const QDate& hoje);
    // The three statements for a day as dia() gives it.
    static QStringList comandos(const QString& dia);

    // "&Destravar" with item `item` chosen and `hoje` as the current date. False, with nothing
    // run, when no item is chosen; true once the three statements are committed. A database
    // error rolls all three back and is thrown to the caller.
    bool _Destravar(int item, const QDate& hoje);

  private:
    Tdm& m_dm;
};

}  // namespace tcepb
