#pragma once
// INI files read as the suite's Windows programs read them: sections and keys in any case, values
// exactly as written (a UNC path keeps every backslash), Windows-1252 bytes understood. Writing one
// key leaves every other line of the file (comments, order, spacing, line breaks) as it was.
#include <QByteArray>
#include <QString>
#include <stdexcept>
#include <vector>

namespace tcepb {

// A file that cannot be a configuration file (larger than any INI file, or a device that never
// ends): the message names it.
class IniFileError : public std::runtime_error {
  public:
    IniFileError(const QString& path, const QString& message)
        : std::runtime_error(message.toStdString()), m_path(path), m_message(message) {}
    const QString& path() const { return m_path; }
    const QString& message() const { return m_message; }

  private:
    QString m_path;
    QString m_message;
};

class IniFile {
  public:
    // Reads the file once; a missing or unreadable file reads as empty, so every default applies.
    // Throws IniFileError when it holds more than kMaxInputFileBytes (boundedread.h).
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    // The value after the first '=' of the key's first line, blanks around it removed;
    // `defaultValue` when the section or the key is not there.
    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    bool hasKey(const QString& section, const QString& key) const;

    // Sets one key and saves the file at once (the file and the section are created when missing).
    // False, with the file and this object unchanged, when the save fails or when the section, key
    // or value would change the file's structure (a line break, a '=' in the key, ...) or would not
    // read back as written.
    bool writeString(const QString& section, const QString& key, const QString& value);

  private:
    struct Line {
        QByteArray raw;  // the bytes as read, without the line break
        QByteArray eol;  // "\r\n", "\n", or empty on a last line without one
        QString text;    // decoded
    };

    std::vector<Line>::const_iterator findKey(const QString& section, const QString& key) const;
    Line makeLine(const QString& text, const QByteArray& eol) const;
    QByteArray defaultEol() const;

    QString m_path;
    std::vector<Line> m_lines;
    bool m_bom = false;
    bool m_utf8 = false;  // the file already holds UTF-8 text: new lines are written in UTF-8 too
};

}  // namespace tcepb
