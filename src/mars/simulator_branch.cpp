// Instantiates the handlers of JMZ, JMN, DJN, LDP and STP for every modifier and
// mode pair, and puts them into the dispatch table.
#include "mars/simulator_execute.h"

namespace mars::engine {

void fillBranchHandlers(Handler* table) {
    fillOpcode<Opcode::JMZ>(table);
    fillOpcode<Opcode::JMN>(table);
    fillOpcode<Opcode::DJN>(table);
    fillOpcode<Opcode::LDP>(table);
    fillOpcode<Opcode::STP>(table);
}

}  // namespace mars::engine
