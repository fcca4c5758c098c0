#pragma once
// The folder chooser of the export dialog's output folder.
#include <QObject>
#include <QString>

class QWidget;

namespace tcepb::gui {

class TfrmOpenDiretorio : public QObject {
    Q_OBJECT
  public:
    explicit TfrmOpenDiretorio(QObject* parent = nullptr) : QObject(parent) {}

    // The chosen folder ending with a separator, or empty when the user gave up.
    QString escolhe(QWidget* janela, const QString& inicial) const;
};

}  // namespace tcepb::gui
