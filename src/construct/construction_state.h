// The construction's state that lives across evolution cycles: the cycle's strategy and the step size.
// Held by the run's Evolver; the candidate buffer itself is the Evolver's candidate.
#pragma once

namespace tessaro {

struct ConstructionState {
    // Strategy of the current cycle: 0 to 4, or 9 in optimizer mode. Equals the hint mode
    // unless that is 7 or 8, which draw it anew every cycle.
    int strategy = 0;
    // Distance of the bombing shapes; 0 until the first hill cycle draws it.
    int stepSize = 0;
};

}  // namespace tessaro
