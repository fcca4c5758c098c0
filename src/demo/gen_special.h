#pragma once
// The non-recurring expenditure of the demo: public works, the March cases that validation
// must find, commitments of the previous year, the payment of retained amounts and the orders
// still waiting for settlement.
#include "demo/gen_cycle.h"

namespace tcepb::demo::gen {

void planSpecial(Demo& demo, Cycle& cycle, Random& random);
// Prior-year commitments of the 3211 account paid in March: planned last.
void planPriorYearLedgers(Demo& demo, Cycle& cycle);
// The town hall's March cases of the prior-year commitment files: planned after the ledgers.
void planPriorYearMarch(Demo& demo, Cycle& cycle);
// The March day whose reconciliation of one account does not close: applied last.
void planFaultyDay(Demo& demo);

}  // namespace tcepb::demo::gen
