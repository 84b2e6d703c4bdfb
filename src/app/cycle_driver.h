// Entry point of the evolution cycle driver: hill cycles and evolution cycles after start-up.
// Returns when the run stops; the program then ends with exit status 0.
#pragma once

namespace tessaro {

struct Evolver;

// Runs hill cycles until the user stops the run (key q or a stop signal), then prints the
// stop lines, waits for a key and returns.
void runCycleDriver(Evolver& evolver);

}  // namespace tessaro
