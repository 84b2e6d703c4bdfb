// Instantiates the handlers of ADD, SUB and MUL for every modifier and
// mode pair, and puts them into the dispatch table.
#include "mars/simulator_execute.h"

namespace mars::engine {

void fillArithmeticHandlers(Handler* table) {
    fillOpcode<Opcode::ADD>(table);
    fillOpcode<Opcode::SUB>(table);
    fillOpcode<Opcode::MUL>(table);
}

}  // namespace mars::engine
