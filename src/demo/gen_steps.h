#pragma once
// The steps of the demo generator, in the order generateAccountingData runs them. Planning
// steps fill the in-memory Demo; writing steps insert it through the Sink.
#include "demo/gen_model.h"
#include "demo/gen_random.h"
#include "demo/gen_sink.h"

namespace tcepb::demo::gen {

// gen_registries.cpp: the client, entities, units, programmes, actions, links, categories.
void planStructure(Demo& demo, Random& random);
// gen_parties.cpp: suppliers, biddings, works.
void planParties(Demo& demo, Random& random);
// gen_accounts.cpp: bank accounts, revenue codes and entries, extra-budget accounts.
void planAccounts(Demo& demo, Random& random);
// gen_expenditure.cpp / gen_cycle.cpp: commitments with their liquidations and payments.
void planExpenditure(Demo& demo, Random& random);
// gen_revenue.cpp: revenue receipts and deductions, transfers, retained amounts paid over.
void planReceita(Demo& demo, Random& random);
void planTransferencias(Demo& demo, Random& random);
// gen_budget.cpp: appropriations sized to the commitments, decrees and budget changes.
void planOrcamento(Demo& demo, Random& random);
// gen_numbering.cpp: database keys in date order.
void numberRows(Demo& demo);

// gen_write_registries.cpp, gen_write_movement.cpp, gen_treasury.cpp, gen_journal.cpp.
void writeRegistries(const Demo& demo, Sink& sink);
void writeOrcamento(const Demo& demo, Sink& sink);
void writeMovement(const Demo& demo, Sink& sink);
void writeTreasury(const Demo& demo, Sink& sink);
void writeJournal(const Demo& demo, Sink& sink);
// gen_write_annexes.cpp: rows only the annexes read.
void writeAnexos(const Demo& demo, Sink& sink);

}  // namespace tcepb::demo::gen
