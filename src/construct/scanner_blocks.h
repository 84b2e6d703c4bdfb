// Pattern blocks of scanning code: scan loops and the core clears that follow them.
// Callers leave at least each block's maximum length free; none of these checks for room.
#pragma once

#include "construct/block_context.h"

namespace tessaro {

void scanLoop(BlockContext& ctx);   // 2 to 5
void djnClear(BlockContext& ctx);   // 2 or 3
void twinClear(BlockContext& ctx);  // 4 to 6

// The scan increment of the second twin clear: coreSize / k + 2 to the nearest
// integer (halves to even). A divisor of 0 is taken as 1, giving coreSize + 2.
int twinClearIncrement(int coreSize, int k);

}  // namespace tessaro
