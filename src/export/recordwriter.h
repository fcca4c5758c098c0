#pragma once
// Writes one court file record by record: Windows-1252, one byte per character (a character the
// code page lacks becomes "?", cp1252::encodeText), no byte-order mark, no header or trailer, CR LF after
// every record (the last one too); a file without records has zero bytes.
//
// The records go to a temporary file in the same folder, which takes the court's name only when
// commit() has written, synced and closed it without a failure. A run that fails in the middle
// (database error, full disk, a killed process) therefore never leaves a truncated file under a
// name the court would accept, and an older file of that name is replaced only by the complete
// new one.
#include <QString>
#include <memory>

namespace tcepb {

class AtomicFile;

class RecordWriter {
  public:
    // Opens the temporary file. Throws ExportError (with the system's reason) when it fails.
    explicit RecordWriter(const QString& path);
    ~RecordWriter();  // without commit() the temporary file is discarded
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Appends one record and its CR LF. A CR, LF or other control character inside the record
    // becomes a blank, so that a stray byte in the data can neither split a record nor change its
    // width, and nothing the court cannot read as text reaches the file.
    // Throws ExportError when the write fails.
    void write(const QString& record);

    // Puts every record on the disk without giving the file its name yet. Throws ExportError.
    void complete();
    // Gives the file its name (completing it first if needed). Throws ExportError when the data cannot be
    // written, synced or renamed; the temporary file is gone either way.
    void commit();

    const QString& path() const { return m_path; }
    // Where the records are until commit().
    QString temporaryPath() const;
    qint64 recordCount() const { return m_records; }

  private:
    QString m_path;
    std::unique_ptr<AtomicFile> m_file;
    qint64 m_records = 0;
};

}  // namespace tcepb
