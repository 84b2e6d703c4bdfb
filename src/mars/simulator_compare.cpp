// Instantiates the handlers of SLT, SEQ and SNE for every modifier and
// mode pair, and puts them into the dispatch table.
#include "mars/simulator_execute.h"

namespace mars::engine {

void fillCompareHandlers(Handler* table) {
    fillOpcode<Opcode::SLT>(table);
    fillOpcode<Opcode::SEQ>(table);
    fillOpcode<Opcode::SNE>(table);
}

}  // namespace mars::engine
