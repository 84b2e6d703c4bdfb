// The periodic soup save of a run with soup saving on: at a status page write, once at least a
// minute of run time has passed since the start or the last such save, the changed cells are saved.
#pragma once

#include <chrono>

#include "soup/changed_cells.h"

namespace tessaro {

struct Evolver;

inline constexpr std::chrono::seconds soupCheckpointInterval{60};

struct SoupCheckpoint {
    using Clock = std::chrono::steady_clock;
    // The start of the run, then the time of the last periodic save.
    Clock::time_point last = Clock::now();
    SavedSoupCells saved;
};

// Right after the status page stage: saves the changed cells when soupCheckpointInterval has
// passed since the checkpoint's last time (now is the time of the call). Prints nothing.
void soupCheckpointStage(Evolver& evolver, SoupCheckpoint::Clock::time_point now);

}  // namespace tessaro
