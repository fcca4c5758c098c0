#include "common/programa.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

#include "common/platform.h"
#include "common/regional.h"

namespace tcepb {

QString VersaoPrograma() {
    QStringList parts = QStringLiteral(TCEPB_VERSION).split(u'.');
    while (parts.size() < 4) parts << QStringLiteral("0");
    return parts.mid(0, 4).join(u'.');
}

QString DataHoraPrograma() {
    if (!QCoreApplication::instance()) return {};
    const QDateTime when = QFileInfo(QCoreApplication::applicationFilePath()).lastModified();
    return regional::shortDate(when.date()) + u' ' + when.time().toString(QStringLiteral("hh:mm:ss"));
}

QString ArquivoAjuda() {
    return platform::programFolder() + QStringLiteral("/ZELT9.chm");
}

QString MensagemAjudaAusente() {
    return QStringLiteral(
        "O Arquivo de Ajuda do ZELT 8.0 (ZELT9.chm), \r\nNão foi Encontrado, Faça uma Atualização do Item "
        "\"Arquivo de Ajuda do ZELT 8.0\".");
}

bool ExecutaPrograma(const QString& program, const QStringList& arguments) {
    if (program.trimmed().isEmpty()) return false;
    return QProcess::startDetached(program, arguments);
}

}  // namespace tcepb
