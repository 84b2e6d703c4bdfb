// Pattern blocks of replicating code: split clusters, copy loops, paper bodies and their jumps.
// Callers leave at least each block's maximum length free; splCluster and copyLoopPairs size themselves.
#pragma once

#include "construct/block_context.h"

namespace tessaro {

void splCluster(BlockContext& ctx);     // 2 to 4, needs 3 free
void copyLoopPairs(BlockContext& ctx);  // groups of up to 3, needs 4 free
void paperBody(BlockContext& ctx);      // 3
void backLoop(BlockContext& ctx);       // 1 or 2
void copyJump(BlockContext& ctx);       // 0, 2 or 4
void decrementLoop(BlockContext& ctx);  // 4
void pointerMov(BlockContext& ctx);     // 1

}  // namespace tessaro
