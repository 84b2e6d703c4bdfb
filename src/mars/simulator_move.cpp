// Instantiates the handlers of DAT, MOV, JMP, SPL and NOP for every modifier and
// mode pair, and puts them into the dispatch table.
#include "mars/simulator_execute.h"

namespace mars::engine {

void fillMoveHandlers(Handler* table) {
    fillOpcode<Opcode::DAT>(table);
    fillOpcode<Opcode::MOV>(table);
    fillOpcode<Opcode::JMP>(table);
    fillOpcode<Opcode::SPL>(table);
    fillOpcode<Opcode::NOP>(table);
}

}  // namespace mars::engine
