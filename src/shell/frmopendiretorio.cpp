#include "shell/frmopendiretorio.h"

#include <QDir>
#include <QFileDialog>

namespace tcepb::gui {

QString TfrmOpenDiretorio::escolhe(QWidget* janela, const QString& inicial) const {
    const QString pasta =
        QFileDialog::getExistingDirectory(janela, QStringLiteral("Selecione a Pasta"), inicial);
    if (pasta.isEmpty()) return {};
    const QString nativa = QDir::toNativeSeparators(pasta);
    const QChar sep = QDir::separator();
    return nativa.endsWith(sep) ? nativa : nativa + sep;
}

}  // namespace tcepb::gui
