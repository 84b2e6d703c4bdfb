// Instantiates the handlers of ADD, SUB and MUL for every modifier, mode
// pair, cell type and side, and puts them into the dispatch tables.
#include "mars/detail/engine_dispatch.h"

namespace mars::engine {

namespace {

template <class C>
void fillArithmetic(Handler<C>* table) {
    fillOpcode<C, Opcode::ADD>(table);
    fillOpcode<C, Opcode::SUB>(table);
    fillOpcode<C, Opcode::MUL>(table);
}

}  // namespace

void fillArithmeticHandlers(Handler<Cell>* table) { fillArithmetic(table); }
void fillArithmeticHandlers(Handler<SmallCell>* table) { fillArithmetic(table); }

}  // namespace mars::engine
