#pragma once
// A file that takes its name only when it is complete. The bytes go to a temporary file in the
// same folder; commit() writes what is buffered, forces it to the disk, closes the file and only
// then renames it over the final name (replacing an older file of that name in one step). Any
// failure on the way is reported with the system's reason in Portuguese and leaves the final
// name untouched: an older file of that name survives a failed run, and no temporary file stays.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>
#include <stdexcept>

namespace tcepb {

// A failure of the file system: what was being done, on which file, and why (the system's reason).
class FileSystemError : public std::runtime_error {
  public:
    FileSystemError(QString message, int code)
        : std::runtime_error(message.toStdString()), m_message(std::move(message)), m_code(code) {}
    const QString& message() const { return m_message; }
    int code() const { return m_code; }  // errno of the failing call

  private:
    QString m_message;
    int m_code;
};

// The system's reason for an errno value, in Portuguese ("Disco cheio", "Permissão negada", ...).
QString systemErrorReason(int code);

// Removes a file; false with the errno in `code` when the system refuses. A file that is already
// gone counts as removed.
bool removeFile(const QString& path, int* code);

// Removes from `folder` the temporary files of atomic files whose program is gone (".NAME.PID.N.tmp"
// with PID no longer a running process: a run ended by SIGKILL, a power cut or a second Ctrl-C).
// The files of a running program, this one included, stay; so does every other file. Answers how
// many were removed; a file that cannot be removed is left as it is.
int removeStaleTemporaries(const QString& folder);

class AtomicFile {
  public:
    // Creates the temporary file beside `path`. Throws FileSystemError.
    explicit AtomicFile(const QString& path);
    ~AtomicFile();  // without commit() the temporary file is removed
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Appends bytes; they reach the disk in blocks. Throws FileSystemError (the temporary file is
    // removed first).
    void write(const QByteArray& bytes);
    // Writes what is buffered, syncs and closes the temporary file, which is not yet renamed.
    // Throws FileSystemError; the temporary file is then gone.
    void complete();
    // complete() if not yet done, then the rename. Throws FileSystemError; the temporary file is gone either
    // way.
    void commit();

    const QString& path() const { return m_path; }
    const QString& temporaryPath() const { return m_temp; }

  private:
    void flushBuffer();
    [[noreturn]] void fail(const QString& what, int code);
    void discard() noexcept;

    QString m_path;
    QString m_temp;
    int m_fd = -1;
    QByteArray m_buffer;
    bool m_done = false;
};

// An AtomicFile seen as a write-only device, for a writer that takes a QIODevice (QPdfWriter).
// Such a writer does not look at what a write answers: the first failure is kept, every later
// write answers -1, and check() throws the failure once the writer is done.
class AtomicFileDevice : public QIODevice {
  public:
    explicit AtomicFileDevice(AtomicFile& file);  // opened for writing
    // Throws the FileSystemError of the first failed write; the temporary file is then gone.
    void check() const;

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    AtomicFile& m_file;
    std::optional<FileSystemError> m_error;
};

}  // namespace tcepb
