#include "export/statuslist.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/atomicfile.h"
#include "common/clock.h"
#include "common/regional.h"
#include "export/columntext.h"
#include "export/exporterror.h"
#include "export/exportview.h"

namespace tcepb {

QString statusLegend(int picture) {
    switch (picture) {
        case 0:
            return QStringLiteral("Dados incorretos");
        case 1:
            return QStringLiteral("Gerado com Sucesso");
        case 2:
            return QStringLiteral("Sendo Preenchido");
        case 3:
            return QStringLiteral("Nenhuma Informação");
        default:
            return QStringLiteral("Não Gerado");
    }
}

QString sizeInKb(qint64 bytes) {
    // Hundredths of a Kb, halves away from zero, in integers: no binary fraction involved.
    const qint64 hundredths = (bytes * 100 + 512) / 1024;
    QString text = QString::number(hundredths / 100);
    const qint64 cents = hundredths % 100;
    if (cents != 0) {
        QString decimals = QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
        if (decimals.endsWith(QLatin1Char('0'))) decimals.chop(1);
        text += amountSeparator() + decimals;
    }
    return text + QStringLiteral(" Kb");
}

QString fileSizeInKb(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("1 Kb");
    return sizeInKb(info.size());
}

qint64 countLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ExportError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                              .arg(QDir::toNativeSeparators(path), file.errorString()));
    qint64 lines = 0;
    char last = '\n';
    char buffer[65536];
    for (;;) {
        const qint64 n = file.read(buffer, sizeof buffer);
        if (n < 0)
            throw ExportError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()));
        if (n == 0) break;
        for (qint64 i = 0; i < n; ++i)
            if (buffer[i] == '\n') ++lines;
        last = buffer[n - 1];
    }
    if (last != '\n') ++lines;
    return lines;
}

void StatusList::falhou() {
    naoGerado(m_current);
}

void StatusList::naoGerado(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines.size())) return;
    StatusLine& line = m_lines[static_cast<std::size_t>(index)];
    line.picture = -1;
    line.lines.clear();
    line.size.clear();
    line.path.clear();
    changed(index);
}

void StatusList::semArquivos() {
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        if (m_lines[i].path.isEmpty()) continue;
        m_lines[i].path.clear();
        changed(static_cast<int>(i));
    }
}

void StatusList::clear() {
    m_lines.clear();
    m_current = -1;
    if (m_view) m_view->statusList(Comando::LIMPAR);
}

void StatusList::fill(StatusLine& line, const QString& path, qint64 count) {
    line.lines = QString::number(count);
    line.date = regional::shortDate(clock::today());
    line.size = fileSizeInKb(path);
    line.path = path;
}

void StatusList::changed(int index) {
    if (m_view) m_view->statusList(Comando::TEXTO, index);
}

void StatusList::AtualizaStatus(const QString& name, const QString& state, const QString& written) {
    if (state == QLatin1String("2") || m_current < 0) {
        StatusLine line;
        line.name = name;
        m_lines.push_back(line);
        m_current = static_cast<int>(m_lines.size()) - 1;
        if (m_view) {
            m_view->statusList(Comando::ADD, m_current);
            m_view->processEvents();
            m_view->statusList(Comando::FOCO);
        }
        if (state == QLatin1String("2")) return;
    }
    StatusLine& line = m_lines[static_cast<std::size_t>(m_current)];
    const QString path = m_folder + name;
    // The file as it was written: under its name, or still under its temporary one.
    const QString file = written.isEmpty() ? path : written;
    if (state == QLatin1String("0")) {
        // The line keeps what the rejected file held, so the user sees how much was affected.
        line.picture = 0;
        if (QFileInfo::exists(file)) {
            fill(line, path, countLines(file));
            line.size = fileSizeInKb(file);
            int code = 0;
            if (!removeFile(file, &code))
                throw ExportError(QStringLiteral("Não foi possível apagar o arquivo %1: %2")
                                      .arg(QDir::toNativeSeparators(path), systemErrorReason(code)));
        }
    } else if (state == QLatin1String("3")) {
        line.picture = 3;
    } else {
        const qint64 count = countLines(file);
        if (count == 0) {
            line.picture = 3;
        } else {
            fill(line, path, count);
            line.size = fileSizeInKb(file);
            line.picture = 1;
        }
    }
    changed(m_current);
}

}  // namespace tcepb
