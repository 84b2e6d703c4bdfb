// Instantiates the handlers of DAT, MOV, JMP, SPL and NOP for every modifier, mode
// pair, cell type and side, and puts them into the dispatch tables.
#include "mars/detail/engine_dispatch.h"

namespace mars::engine {

namespace {

template <class C>
void fillMove(Handler<C>* table) {
    fillOpcode<C, Opcode::DAT>(table);
    fillOpcode<C, Opcode::MOV>(table);
    fillOpcode<C, Opcode::JMP>(table);
    fillOpcode<C, Opcode::SPL>(table);
    fillOpcode<C, Opcode::NOP>(table);
}

}  // namespace

void fillMoveHandlers(Handler<Cell>* table) { fillMove(table); }
void fillMoveHandlers(Handler<SmallCell>* table) { fillMove(table); }

}  // namespace mars::engine
