// The two sub-shapes shared by several pattern blocks: the step bomb and the closing djn.
// Both use the current step size or a fixed backward distance given by the caller.
#include "construct/pattern_shapes.h"

#include "warrior/table_entries.h"

namespace tessaro {

using namespace entry;

void appendStepBomb(BlockContext& ctx) {
    const int e = drawInt(ctx, 16);
    if (e <= 7) {
        append(ctx, Instruction{movI, immediate, drawCoreOffset(ctx), direct, ctx.stepSize});
    } else {
        append(ctx, Instruction{movI, immediate, ctx.stepSize, indirectA, 0});
    }
}

void appendClosingDjn(BlockContext& ctx, int x) {
    const int g = drawInt(ctx, 4);
    if (g <= 1) {
        append(ctx, Instruction{djnB, direct, x, immediate, drawCoreOffset(ctx)});
    } else {
        append(ctx, Instruction{djnF, direct, x, drawDistinctMode(ctx), drawCoreOffset(ctx)});
    }
}

}  // namespace tessaro
