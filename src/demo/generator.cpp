// The demo municipality's year: planned in memory from the seed, then written in batches.
#include "demo/generator.h"

#include "demo/gen_steps.h"

namespace tcepb::demo {

void generateAccountingData(db::Connection& connection, const GeneratorOptions& options) {
    gen::Demo demo;
    demo.year = options.year;
    demo.scale = options.scale;
    demo.seed = options.seed;
    // Each part draws from its own stream, so a change in one part leaves the others as they were.
    gen::Random root(options.seed);
    gen::Random structure = root.fork(1);
    gen::Random parties = root.fork(2);
    gen::Random contasBancarias = root.fork(3);
    gen::Random expenditure = root.fork(4);
    gen::Random fichasReceita = root.fork(5);
    gen::Random transferencias = root.fork(6);
    gen::Random budget = root.fork(7);

    gen::planStructure(demo, structure);
    gen::planParties(demo, parties);
    gen::planAccounts(demo, contasBancarias);
    gen::planExpenditure(demo, expenditure);
    gen::planReceita(demo, fichasReceita);
    gen::planTransferencias(demo, transferencias);
    gen::planOrcamento(demo, budget);
    gen::numberRows(demo);

    gen::Sink sink(connection);
    gen::writeRegistries(demo, sink);
    gen::writeOrcamento(demo, sink);
    gen::writeTreasury(demo, sink);
    gen::writeMovement(demo, sink);
    gen::writeJournal(demo, sink);
    gen::writeAnexos(demo, sink);
    sink.commit();
}

}  // namespace tcepb::demo
