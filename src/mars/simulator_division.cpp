// Instantiates the handlers of DIV and MOD for every modifier and
// mode pair, and puts them into the dispatch table.
#include "mars/simulator_execute.h"

namespace mars::engine {

void fillDivisionHandlers(Handler* table) {
    fillOpcode<Opcode::DIV>(table);
    fillOpcode<Opcode::MOD>(table);
}

}  // namespace mars::engine
