// Pattern blocks of bombing code: step bombers, bomb loops, launchers, clears and delays.
// Callers leave at least each block's maximum length free; none of these checks for room.
#pragma once

#include "construct/block_context.h"

namespace tessaro {

void stepBomber(BlockContext& ctx);    // 4
void bombLoop(BlockContext& ctx);      // 4 or 5
void clearLoop(BlockContext& ctx);     // 3 or 4
void launchBomber(BlockContext& ctx);  // 5, draws the step size anew first
void delayLoop(BlockContext& ctx);     // 1
void stepBomb(BlockContext& ctx);      // 1

}  // namespace tessaro
