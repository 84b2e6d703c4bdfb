// Pattern blocks of bombing code: step bombers, bomb loops, launchers, clears and delays.
// Every instruction is built in field order, so its draws happen in the order A-mode, A-value, B-mode, B-value.
#include "construct/bomber_blocks.h"

#include "construct/pattern_shapes.h"
#include "warrior/table_entries.h"
#include "construct/step_size.h"

namespace tessaro {

using namespace entry;

namespace {

// spl.b # +-H, ? +-H / mov.i (< > { }) +-H, $ +-H / add.f(44) $ -2, $ -1: the head shared by
// the third and fourth bomb loops and the third step bomber.
void appendIncrementingBomberHead(BlockContext& ctx) {
    // The add puts both fields of the spl onto both fields of the mov, so the two offsets drawn
    // for the spl double as the mov's stride on each pass.
    append(ctx, Instruction{splB, immediate, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
    append(ctx, Instruction{movI, drawModeFrom(ctx, predecB, 4), drawCoreOffset(ctx), direct, drawCoreOffset(ctx)});
    append(ctx, Instruction{addFSecondEntry, direct, -2, direct, -1});
}

}  // namespace

// Uses the step size as it stands, without drawing one. A v of 3 or 4 takes the last shape, so
// that comes up half the time.
void stepBomber(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 4);
    const int step = ctx.stepSize;
    if (v == 1) {
        append(ctx, Instruction{splB, immediate, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{splB, direct, 2 * step + 2, drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{splB, direct, step + 1, drawDistinctMode(ctx), drawCoreOffset(ctx)});
        appendStepBomb(ctx);
    } else if (v == 2) {
        append(ctx, Instruction{splB, immediate, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{addA, immediate, step, direct, 1});
        // The add above has already put one step on this A-field when the jmp runs: with step 100,
        // a drawn -102 to -99 becomes -2 to 1, one of the block's own four lines.
        append(ctx,
               Instruction{jmpB, direct, drawBetween(ctx, -step - 2, -step + 1), drawDistinctMode(ctx),
                           drawCoreOffset(ctx)});
        appendStepBomb(ctx);
    } else {
        appendIncrementingBomberHead(ctx);
        append(ctx, Instruction{djnF, direct, -2, drawDistinctMode(ctx), drawCoreOffset(ctx)});
    }
}

void bombLoop(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 5);
    switch (v) {
    case 1: {
        // Both of the next movs read the same cell, p lines below the first. They write through
        // the third mov's A-field and B-field, which the add then moves.
        const int p = 1 + drawInt(ctx, ctx.evoLen);
        append(ctx, Instruction{movI, direct, p, indirectA, 2});
        append(ctx, Instruction{movI, direct, p - 1, indirectB, 1});
        append(ctx, Instruction{movI, direct, drawCoreOffset(ctx), indirectB, drawCoreOffset(ctx)});
        append(ctx, Instruction{addFSecondEntry, direct, drawBetween(ctx, 2, 6), direct, -1});
        appendClosingDjn(ctx, -4);
        break;
    }
    case 2:
        append(ctx, Instruction{splB, immediate, 1, direct, drawCoreOffset(ctx)});
        append(ctx, Instruction{addAB, immediate, drawCoreOffset(ctx), direct, 1});
        append(ctx, Instruction{movI, direct, drawBetween(ctx, 0, 9), postincB, drawCoreOffset(ctx)});
        append(ctx, Instruction{movI, direct, -3, indirectB, -1});
        appendClosingDjn(ctx, -3);
        break;
    case 3:
        appendIncrementingBomberHead(ctx);
        append(ctx, Instruction{djnF, direct, -2, drawDistinctMode(ctx), drawCoreOffset(ctx)});
        break;
    case 4:
        appendIncrementingBomberHead(ctx);
        appendClosingDjn(ctx, -2);
        break;
    default:
        append(ctx, Instruction{movI, direct, drawNearOffset(ctx), drawModeFrom(ctx, predecB, 4), 1});
        append(ctx, Instruction{splB, direct, -1, drawDistinctMode(ctx), drawCoreOffset(ctx)});
        append(ctx, Instruction{addAB, immediate, drawCoreOffset(ctx), direct, -1});
        appendClosingDjn(ctx, -2);
        break;
    }
}

void clearLoop(BlockContext& ctx) {
    if (drawInt(ctx, 4) == 3) {
        append(ctx, Instruction{splB, immediate, drawCoreOffset(ctx), drawDistinctMode(ctx), drawCoreOffset(ctx)});
    }
    const int p = -drawInt(ctx, 8);
    append(ctx, Instruction{movI, direct, 2, postincB, p});
    // Seen from one line lower, p - 1 is the mov's own pointer cell, so both lines advance one
    // pointer.
    append(ctx, Instruction{djnF, direct, -1, postincB, p - 1});
    // A dat copied onto the pointer cell aims it just past this line: with p = -5 its B-field is
    // 8, and -5 + 8 = 3.
    append(ctx, Instruction{datF, predecB, drawCoreOffset(ctx), direct, 3 - p});
}

void launchBomber(BlockContext& ctx) {
    // Must run before step is read; the new value is shared with the blocks built later.
    drawStepSize(ctx);
    const int step = ctx.stepSize;
    append(ctx, Instruction{splB, direct, 0, postincB, 1});
    append(ctx, Instruction{movI, direct, 3, direct, 3});
    // With step 100 the jmp's -100 becomes 1, the bomb right below it, and then 102.
    append(ctx, Instruction{addA, immediate, step + 1, direct, 1});
    append(ctx, Instruction{jmpB, direct, -step, drawDistinctMode(ctx), drawCoreOffset(ctx)});
    appendStepBomb(ctx);
}

void delayLoop(BlockContext& ctx) {
    append(ctx, Instruction{djnB, direct, 0, immediate, drawBetween(ctx, 1, 15)});
}

void stepBomb(BlockContext& ctx) {
    appendStepBomb(ctx);
}

}  // namespace tessaro
