#pragma once
// The client-dataset XML data packet: root DATAPACKET Version="2.0", METADATA with FIELDS and
// PARAMS, ROWDATA with one ROW per record, each field an attribute (left out when null).
//
// Reading takes packets as other programs save them, change log included: the records are those
// the saving program showed (inserted rows, the last image of edited rows, deleted rows gone).
// Writing gives a clean packet without a change log, UTF-8 with its declaration, on one line:
//   <?xml version="1.0" encoding="UTF-8" standalone="yes"?>  <DATAPACKET Version="2.0">...
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

#include "session/fielddef.h"

namespace tcepb {
class ClientDataSet;
}

namespace tcepb::datapacket {

struct Content {
    std::vector<FieldDef> fields;
    std::vector<std::vector<QVariant>> records;  // one cell per field
    qint64 autoIncValue = 0;                     // PARAMS AUTOINCVALUE; 0 when not given
};

// `sourceName` names the packet in error messages. Both throw DataPacketError.
Content read(const QByteArray& bytes, const QString& sourceName);
Content readFile(const QString& path);

QByteArray write(const ClientDataSet& dataSet);
void writeFile(const QString& path, const QByteArray& bytes);  // throws DataPacketError

}  // namespace tcepb::datapacket
