#pragma once
// The two failures of a client data set: a wrong use of the table (unknown field, value of the
// wrong kind, missing required value) and a data packet that cannot be read or written.
#include <QString>
#include <stdexcept>

namespace tcepb {

class DataSetError : public std::runtime_error {
  public:
    explicit DataSetError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// Names the file (or the source given to loadFromBytes) in its message and keeps it apart.
class DataPacketError : public std::runtime_error {
  public:
    DataPacketError(const QString& fileName, const QString& message)
        : std::runtime_error(message.toStdString()), m_fileName(fileName) {}
    const QString& fileName() const { return m_fileName; }

  private:
    QString m_fileName;
};

}  // namespace tcepb
