#include "pcasp/makepcasp.h"

#include "pcasp/tpcasp.h"
#include "pcasp/tpcaspdatazelt.h"
#include "session/tdm.h"

namespace tcepb {

IPCASPRef makePcasp(Tdm& dm) {
    return TPCASP::Create(dm.uf(), dm.exercicio(), std::make_shared<TPCASPDataZELT>(dm));
}

}  // namespace tcepb
