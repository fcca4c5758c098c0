#include "export/recordwriter.h"

#include "common/atomicfile.h"
#include "common/cp1252.h"
#include "export/exporterror.h"

namespace tcepb {

RecordWriter::RecordWriter(const QString& path) : m_path(path) {
    try {
        m_file = std::make_unique<AtomicFile>(path);
    } catch (const FileSystemError& e) {
        throw ExportError(e.message());
    }
}

RecordWriter::~RecordWriter() = default;

QString RecordWriter::temporaryPath() const {
    return m_file->temporaryPath();
}

void RecordWriter::write(const QString& record) {
    QByteArray bytes = cp1252::encodeText(record);
    bytes.append("\r\n", 2);
    try {
        m_file->write(bytes);
    } catch (const FileSystemError& e) {
        throw ExportError(e.message());
    }
    ++m_records;
}

void RecordWriter::complete() {
    try {
        m_file->complete();
    } catch (const FileSystemError& e) {
        throw ExportError(e.message());
    }
}

void RecordWriter::commit() {
    try {
        m_file->commit();
    } catch (const FileSystemError& e) {
        throw ExportError(e.message());
    }
}

}  // namespace tcepb
