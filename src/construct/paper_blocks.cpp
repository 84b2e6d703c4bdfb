// Pattern blocks of replicating code: split clusters, copy loops, paper bodies and their jumps.
// Every instruction is built in field order, so its draws happen in the order A-mode, A-value, B-mode, B-value.
#include "construct/paper_blocks.h"

#include "construct/pattern_shapes.h"
#include "warrior/table_entries.h"
#include "construct/step_size.h"

namespace tessaro {

using namespace entry;

// Returns before any draw when fewer than 3 positions are free. The redraw below keeps one
// position unwritten and needs that guard: with 2 free, no n from 2 to 4 would fit and it would
// never end.
void splCluster(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 3) return;
    int n = 2 + drawInt(ctx, 3);
    while (n > free - 1) n = 2 + drawInt(ctx, 3);
    for (int i = 0; i < n; ++i) {
        const int v = 1 + drawInt(ctx, 6);
        switch (v) {
        // Splits to itself while raising its own A-field to 1, so the second pass splits to the
        // next line: one process entering alone leaves as three.
        case 1: append(ctx, Instruction{splB, direct, 0, postincA, 0}); break;
        case 2: append(ctx, Instruction{splB, direct, 2, drawDistinctMode(ctx), drawCoreOffset(ctx)}); break;
        // The immediate B-field makes the mov write onto itself: the first process turns it into a
        // copy of the line above, which the next process then runs.
        case 3: append(ctx, Instruction{movI, direct, -1, immediate, drawCoreOffset(ctx)}); break;
        default: append(ctx, Instruction{splB, direct, 1, drawDistinctMode(ctx), drawCoreOffset(ctx)}); break;
        }
    }
}

// Each group is counted as 3 lines, though some write 2, and one position stays free: 4 free allow
// one group, 7 two, 10 three. The step size is drawn even if no group ends up with a bomb.
void copyLoopPairs(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 4) return;
    int n = 1 + drawInt(ctx, 3);
    while (3 * n > free - 1) n = 1 + drawInt(ctx, 3);
    drawStepSize(ctx);
    for (int i = 0; i < n; ++i) {
        const int v = 1 + drawInt(ctx, 5);
        if (v == 1) {
            // The spl's fields are the mov's pointers: B starts at 0, so copying begins with the
            // spl itself, and A is both the split target and the copy's destination.
            append(ctx, Instruction{splB, direct, drawCoreOffset(ctx), direct, 0});
            append(ctx, Instruction{movI, postincB, -1, postincA, -1});
        } else if (v == 2) {
            append(ctx, Instruction{movI, predecA, -2, predecA, 1});
            append(ctx, Instruction{splB, direct, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
        } else {
            append(ctx, Instruction{splB, indirectB, 0, drawDistinctMode(ctx), drawCoreOffset(ctx)});
            append(ctx, Instruction{movI, postincA, -1, postincB, -1});
            const int d = drawInt(ctx, 12);
            if (d <= 2) {
                // Shares the pointers of the mov above, so each pass copies two cells.
                append(ctx, Instruction{movI, postincA, -2, postincB, -2});
            } else if (d == 11 && drawBelow(ctx, 0.4)) {  // u is drawn only when d is 11
                appendStepBomb(ctx);
            }
        }
    }
}

void paperBody(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 3);
    if (v == 1) {
        // An immediate spl splits to itself whatever its A-value, which leaves that field free to
        // be the mov's source pointer, starting at this line.
        append(ctx, Instruction{splB, immediate, 0, drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{splB, direct, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{movI, postincA, -2, postincA, -1});
    } else {
        append(ctx, Instruction{splB, immediate, 0, drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{movI, postincA, -1, postincA, 1});
        append(ctx, Instruction{splB, drawDistinctMode(ctx), drawCoreOffset(ctx), drawDistinctMode(ctx),
                                drawCoreOffset(ctx)});
    }
}

void backLoop(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 5);
    if (v == 1) {
        append(ctx, Instruction{djnB, direct, drawBetween(ctx, -4, 0), drawDistinctMode(ctx), drawCoreOffset(ctx)});
    } else if (v == 2) {
        // The mov lowers the B-field of the line below and writes where it then points; that line
        // jumps through the same field, so it lands on the cell just copied. The two lines must
        // stay adjacent, here and in the variants below.
        append(ctx, Instruction{movI, drawModeFrom(ctx, predecB, 3), drawBetween(ctx, -4, 0), predecB, 1});
        append(ctx, Instruction{djnF, indirectB, 0, drawDistinctMode(ctx), drawCoreOffset(ctx)});
    } else if (v == 3) {
        append(ctx, Instruction{movI, drawModeFrom(ctx, predecB, 3), drawBetween(ctx, -7, 0), predecB, 1});
        append(ctx, Instruction{jmzA, indirectB, 0, direct, drawCoreOffset(ctx)});
    } else {
        append(ctx, Instruction{movI, drawModeFrom(ctx, predecB, 3), drawBetween(ctx, -7, 0), predecB, 1});
        append(ctx, Instruction{jmpB, indirectB, 0, drawDistinctMode(ctx), drawCoreOffset(ctx)});
    }
}

void copyJump(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 4);
    if (v == 1) {
        append(ctx, Instruction{splB, direct, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
        // Both movs take their source through the A-field of the first line after the block, so
        // what follows it matters; the copies go to the targets of the spl and the jmp.
        append(ctx, Instruction{movI, postincA, 3, postincA, -1});
        append(ctx, Instruction{movI, predecA, 2, predecA, 1});
        append(ctx, Instruction{jmpB, direct, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
    } else if (v == 2) {
        append(ctx, Instruction{movI, postincA, 2, postincA, 1});
        append(ctx, Instruction{jmpB, direct, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
    } else if (v == 3) {
        append(ctx, Instruction{movI, postincB, 1, postincA, 1});
        append(ctx, Instruction{jmpB, direct, drawCoreOffset(ctx), direct, 1});
    }
    // v == 4 appends nothing.
}

void decrementLoop(BlockContext& ctx) {
    // The distance q is drawn first, then the variant, as the block is described.
    const int q = drawInt(ctx, 9);
    const int v = 1 + drawInt(ctx, 2);
    if (v == 1) {
        append(ctx, Instruction{movI, predecB, -1 - q, predecA, 3});
        append(ctx, Instruction{jmn, direct, -1 - q, direct, -2 - q});
        append(ctx, Instruction{splB, postincB, -3 - q, drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{jmz, direct, drawCoreOffset(ctx), indirectA, 0});
    } else {
        append(ctx, Instruction{movI, predecB, -1 - q, predecB, 3});
        append(ctx, Instruction{jmn, direct, -1 - q, direct, -2 - q});
        append(ctx, Instruction{splB, direct, -3 - q, direct, drawCoreOffset(ctx)});
        append(ctx, Instruction{jmnA, indirectB, 0, direct, drawCoreOffset(ctx)});
    }
}

void pointerMov(BlockContext& ctx) {
    // Drawn once for both fields: with a direct B-mode, the cell k lines ahead gets k in its
    // B-field.
    const int k = drawInt(ctx, 2 * ctx.evoLen);
    append(ctx, Instruction{movAB, immediate, k, drawDistinctMode(ctx), k});
}

}  // namespace tessaro
