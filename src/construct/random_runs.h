// The random-run blocks: runs of randomly drawn instructions that size themselves to the room left.
// Each draws its count again until it fits; below its stated minimum of free positions it appends nothing.
#pragma once

#include "construct/block_context.h"

namespace tessaro {

void rangedRunWithJump(BlockContext& ctx);  // needs 2 free
void wideRunWithJump(BlockContext& ctx);    // needs 2 free
void rangedRun(BlockContext& ctx);          // needs 1 free
void wideRun(BlockContext& ctx);            // needs 1 free
void datRun(BlockContext& ctx);             // needs 1 free
void movRun(BlockContext& ctx);             // needs 1 free
void splDatRun(BlockContext& ctx);          // needs 1 free

}  // namespace tessaro
