// What a building block works on: the candidate, its cursor, the step size and the draws.
// Every draw here is exactly one call on the run's random source.
#include "construct/block_context.h"

#include "warrior/random_draws.h"

namespace tessaro {

int freePositions(const BlockContext& ctx) {
    return ctx.evoLen - ctx.cursor + 1;
}

void append(BlockContext& ctx, const Instruction& instruction) {
    const int position = ctx.cursor;
    if (position >= 1 && position <= ctx.candidate.length()) {
        ctx.candidate.at(position) = instruction;
    }
    ctx.cursor = position + 1;
}

int drawInt(BlockContext& ctx, int n) { return randInt(ctx.random, n); }

int drawBetween(BlockContext& ctx, int low, int high) { return low + randInt(ctx.random, high - low + 1); }

int drawCoreOffset(BlockContext& ctx) { return randCentered(ctx.random, ctx.ranges.halfCore); }

int drawNearOffset(BlockContext& ctx) { return randCentered(ctx.random, 2 * ctx.evoLen); }

int drawOpcodeValue(BlockContext& ctx, int opcode) { return randCentered(ctx.random, ctx.ranges.valueRange(opcode)); }

int drawDistinctMode(BlockContext& ctx) { return drawDistinctMode(ctx.random); }

int drawModeFrom(BlockContext& ctx, int firstMode, int count) { return firstMode + randInt(ctx.random, count); }

bool drawAbove(BlockContext& ctx, double p) { return ctx.random.uniform() > p; }

bool drawBelow(BlockContext& ctx, double p) { return ctx.random.uniform() < p; }

int drawNonJump(BlockContext& ctx) { return drawNonJumpOpcode(ctx.random, ctx.settings); }

int drawJump(BlockContext& ctx) { return drawJumpOpcode(ctx.random, ctx.settings); }

}  // namespace tessaro
