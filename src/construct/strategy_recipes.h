// The recipes of the five construction strategies: which blocks run, in which order, given the room left.
// Every call is guarded by a minimum of free positions that covers the most the block can append.
#pragma once

#include "construct/block_context.h"

namespace tessaro {

void pureRecipe(BlockContext& ctx);
void paperRecipe(BlockContext& ctx);
void scannerRecipe(BlockContext& ctx);
void fragmentRecipe(BlockContext& ctx);
void stoneRecipe(BlockContext& ctx);

// Runs the recipe of strategy 0 to 4; any other code builds nothing.
void runRecipe(BlockContext& ctx, int strategy);

}  // namespace tessaro
