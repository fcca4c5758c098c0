// Linked into every GUI test binary: widgets draw on the offscreen platform unless the
// environment asks for another (a display for debugging, say).
#include <QtGlobal>

namespace {
const bool kOffscreen = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();
}  // namespace
