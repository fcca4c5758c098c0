// Linked into every GUI test binary: widgets draw on the offscreen platform unless the
// environment asks for another (a display for debugging, say).
#include <QByteArray>
#include <QtGlobal>

namespace {
const bool kOffscreen = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    return true;
}();
}  // namespace
