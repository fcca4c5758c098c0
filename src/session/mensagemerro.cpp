#include "session/mensagemerro.h"

namespace tcepb {

QString MaiusculasAscii(const QString& text) {
    QString r = text;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - (u'a' - u'A'));
    return r;
}

}  // namespace tcepb
