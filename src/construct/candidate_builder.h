// The candidate builder: one complete candidate per evolution cycle, by strategy or from the soup.
// Fills every position, then sets the origin label and generation of a freshly built warrior.
#pragma once

#include "construct/block_context.h"

namespace tessaro {

struct Evolver;
struct Hill;

// Sets the cycle's strategy (drawn in hint modes 7 and 8, with the take-over rule over the
// residents of hill places 1 to hillSize - 1 in mode 7), offers the soup stage point, runs
// the strategy's recipe when the soup supplied nothing, and fills the rest with the filler.
void buildCandidate(Evolver& evolver, const Hill& hill);

// The block context over the run's candidate, step size and draws.
BlockContext blockContext(Evolver& evolver);

// Draws the run's step size anew (at the start of every hill cycle).
void drawStepSize(Evolver& evolver);

}  // namespace tessaro
