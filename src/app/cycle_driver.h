// Entry point of the evolution cycle driver: hill cycles and evolution cycles after start-up.
// Returns when the run stops; the program then ends with exit status 0, or 1 after a failed write
// or when no simulator run could be fought.
#pragma once

namespace tessaro {

struct Evolver;

// Runs hill cycles until the user stops the run (key q or a stop signal), or until a state file,
// the hill list or the candidate cannot be written (a full disk: the line "Cannot write FILE:
// REASON; the run stops" is printed), then prints the stop lines, waits for a key and returns
// true when the user stopped the run, false after a failed write. At a stop point after 100 or
// more simulator runs that all failed, with none succeeded since the start, it prints how many
// and the first one's reason, saves the soup, prints "Evolution is stopped" and returns false at
// once, without the key wait.
bool runCycleDriver(Evolver& evolver);

}  // namespace tessaro
