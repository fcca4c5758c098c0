#pragma once
// The engine the program's sessions use: TPCASP over the session's own connections. The entry
// points give it to the session (Tdm::defineFabricaPCASP) before one opens.
#include "pcasp/ipcasp.h"

namespace tcepb {

class Tdm;

// The engine of the session's state and exercise year; throws as TPCASP::Create does (a missing
// court-tables database as StartupError).
IPCASPRef makePcasp(Tdm& dm);

}  // namespace tcepb
