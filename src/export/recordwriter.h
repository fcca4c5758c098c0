#pragma once
// Writes one court file record by record: Windows-1252, one byte per character (a character the
// code page lacks becomes "?"), no byte-order mark, no header or trailer, CR LF after every record
// (the last one too); a file without records has zero bytes.
//
// The records go to a temporary file in the same folder, which takes the court's name only when
// commit() succeeds. A run that fails in the middle (database error, full disk) therefore never
// leaves a truncated file under a name the court would accept; any older file of that name is
// removed when writing starts, so that it cannot pass for this period's.
#include <QSaveFile>
#include <QString>

namespace tcepb {

class RecordWriter {
  public:
    // Removes the file of that name if there is one and opens the temporary file.
    // Throws ExportError when either fails.
    explicit RecordWriter(const QString& path);
    ~RecordWriter();  // without commit() the temporary file is discarded
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Appends one record and its CR LF. A CR or LF inside the record becomes a blank, so that a
    // stray line break in the data can neither split a record nor change its width.
    // Throws ExportError when the write fails.
    void write(const QString& record);

    // Gives the file its name. Throws ExportError when the data cannot be flushed or renamed; the
    // temporary file is gone either way.
    void commit();

    const QString& path() const { return m_path; }
    qint64 recordCount() const { return m_records; }

  private:
    [[noreturn]] void fail(const QString& what);

    QString m_path;
    QSaveFile m_file;
    qint64 m_records = 0;
    bool m_committed = false;
};

}  // namespace tcepb
