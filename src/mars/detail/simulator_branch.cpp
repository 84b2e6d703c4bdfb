// Instantiates the handlers of JMZ, JMN, DJN, LDP and STP for every modifier, mode
// pair, cell type and side, and puts them into the dispatch tables.
#include "mars/detail/engine_dispatch.h"

namespace mars::engine {

namespace {

template <class C>
void fillBranch(Handler<C>* table) {
    fillOpcode<C, Opcode::JMZ>(table);
    fillOpcode<C, Opcode::JMN>(table);
    fillOpcode<C, Opcode::DJN>(table);
    fillOpcode<C, Opcode::LDP>(table);
    fillOpcode<C, Opcode::STP>(table);
}

}  // namespace

void fillBranchHandlers(Handler<Cell>* table) { fillBranch(table); }
void fillBranchHandlers(Handler<SmallCell>* table) { fillBranch(table); }

}  // namespace mars::engine
