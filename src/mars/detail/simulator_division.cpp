// Instantiates the handlers of DIV and MOD for every modifier, mode
// pair, cell type and side, and puts them into the dispatch tables.
#include "mars/detail/engine_dispatch.h"

namespace mars::engine {

namespace {

template <class C>
void fillDivision(Handler<C>* table) {
    fillOpcode<C, Opcode::DIV>(table);
    fillOpcode<C, Opcode::MOD>(table);
}

}  // namespace

void fillDivisionHandlers(Handler<Cell>* table) { fillDivision(table); }
void fillDivisionHandlers(Handler<SmallCell>* table) { fillDivision(table); }

}  // namespace mars::engine
