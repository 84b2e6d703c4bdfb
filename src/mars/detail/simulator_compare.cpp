// Instantiates the handlers of SLT, SEQ and SNE for every modifier, mode
// pair, cell type and side, and puts them into the dispatch tables.
#include "mars/detail/engine_dispatch.h"

namespace mars::engine {

namespace {

template <class C>
void fillCompare(Handler<C>* table) {
    fillOpcode<C, Opcode::SLT>(table);
    fillOpcode<C, Opcode::SEQ>(table);
    fillOpcode<C, Opcode::SNE>(table);
}

}  // namespace

void fillCompareHandlers(Handler<Cell>* table) { fillCompare(table); }
void fillCompareHandlers(Handler<SmallCell>* table) { fillCompare(table); }

}  // namespace mars::engine
