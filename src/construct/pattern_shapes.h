// The two sub-shapes shared by several pattern blocks: the step bomb and the closing djn.
// Each appends exactly one instruction.
#pragma once

#include "construct/block_context.h"

namespace tessaro {

// e = randInt(16): e <= 7 gives mov.i # +-H, $ step, otherwise mov.i # step, * 0.
void appendStepBomb(BlockContext& ctx);

// g = randInt(4): g <= 1 gives djn.b $ x, # +-H, otherwise djn.f $ x, ? +-H.
void appendClosingDjn(BlockContext& ctx, int x);

}  // namespace tessaro
