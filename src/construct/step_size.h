// The step size: the shared distance of the bombing shapes and of the near-mov rule.
// Drawn at every hill cycle and again by the blocks that launch bombers; it keeps its value in between.
#pragma once

#include "construct/block_context.h"
#include "platform/random_source.h"

namespace tessaro {

// (coreSize + 1) / d with d = 3 or 5, one half each, to the nearest integer (halves to even).
int drawStepSize(RandomSource& random, int coreSize);

// Draws the context's step size anew.
void drawStepSize(BlockContext& ctx);

}  // namespace tessaro
