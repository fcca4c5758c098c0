#include "export/recordwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/cp1252.h"
#include "export/exporterror.h"

namespace tcepb {

RecordWriter::RecordWriter(const QString& path) : m_path(path), m_file(path) {
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw ExportError(
            QStringLiteral("Não foi possível apagar o arquivo %1.").arg(QDir::toNativeSeparators(path)));
    if (!m_file.open(QIODevice::WriteOnly)) fail(QStringLiteral("Não foi possível criar o arquivo %1: %2"));
}

RecordWriter::~RecordWriter() {
    if (!m_committed) m_file.cancelWriting();
}

void RecordWriter::write(const QString& record) {
    QByteArray bytes = cp1252::encode(record);
    bytes.replace('\r', ' ').replace('\n', ' ');
    bytes.append("\r\n", 2);
    if (m_file.write(bytes) != bytes.size()) fail(QStringLiteral("Erro ao gravar o arquivo %1: %2"));
    ++m_records;
}

void RecordWriter::commit() {
    if (!m_file.commit()) {
        m_committed = true;  // QSaveFile has already discarded the temporary file
        fail(QStringLiteral("Erro ao gravar o arquivo %1: %2"));
    }
    m_committed = true;
}

void RecordWriter::fail(const QString& what) {
    const QString reason = m_file.errorString();
    if (!m_committed) m_file.cancelWriting();
    throw ExportError(what.arg(QDir::toNativeSeparators(m_path), reason));
}

}  // namespace tcepb
