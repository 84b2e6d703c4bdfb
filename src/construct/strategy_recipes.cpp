// The recipes of the five construction strategies: which blocks run, in which order, given the room left.
// Conditions are tested left to right and a draw is made only when the tests before it held.
#include "construct/strategy_recipes.h"

#include "construct/bomber_blocks.h"
#include "construct/paper_blocks.h"
#include "construct/random_runs.h"
#include "warrior/table_entries.h"
#include "construct/scanner_blocks.h"
#include "construct/strategy_codes.h"

namespace tessaro {

namespace {

// Assembles a warrior by running blocks one after another, each guarded by the positions still
// free in the shared context. Because every block uses up room, a guard is evaluated just before
// its call and depends on what ran earlier. A block that doesn't fit is skipped, not shortened,
// and the recipe goes on to the next step. The blocks don't all check for room themselves, so a
// block that grows needs its guards raised here too.
bool room(const BlockContext& ctx, int needed) {
    return freePositions(ctx) >= needed;
}

}  // namespace

void pureRecipe(BlockContext& ctx) {
    if (room(ctx, 3)) rangedRunWithJump(ctx);
    if (room(ctx, 3)) {
        if (drawInt(ctx, 10) >= 5) {
            rangedRunWithJump(ctx);
        } else {
            rangedRun(ctx);
        }
    }
    if (room(ctx, 1)) datRun(ctx);
}

void paperRecipe(BlockContext& ctx) {
    // The draw comes before the room test, so it is used up even when nothing fits. Swapping the
    // two would shift all later draws for a given random sequence.
    if (drawInt(ctx, 10) >= 8 && room(ctx, 2)) rangedRun(ctx);
    // Of the 13 values, two lead to the paper body, two to the pointer mov and nine to the spl
    // cluster with copy loops.
    const int a = drawInt(ctx, 13);
    if (a == 9 || a == 10) {
        if (room(ctx, 4)) paperBody(ctx);
        if (room(ctx, 3) && drawAbove(ctx, 0.5)) wideRunWithJump(ctx);
        if (room(ctx, 2) && drawAbove(ctx, 0.5)) wideRun(ctx);
    } else if (a == 11 || a == 12) {
        if (room(ctx, 2)) pointerMov(ctx);
        if (room(ctx, 2) && drawAbove(ctx, 0.5)) wideRun(ctx);
        if (room(ctx, 5)) decrementLoop(ctx);
    } else {
        if (room(ctx, 3)) splCluster(ctx);
        if (room(ctx, 5) && drawAbove(ctx, 0.5)) copyJump(ctx);
        if (room(ctx, 4)) copyLoopPairs(ctx);
        // The twelve values split 4, 3, 3 and 2 over the four endings.
        const int b = drawInt(ctx, 12);
        if (b <= 3) {
            if (room(ctx, 2)) wideRun(ctx);
            if (room(ctx, 2) && drawAbove(ctx, 0.5)) stepBomb(ctx);
        } else if (b <= 6) {
            if (room(ctx, 2) && drawAbove(ctx, 0.5)) wideRun(ctx);
            if (room(ctx, 3)) backLoop(ctx);
        } else if (b <= 9) {
            if (room(ctx, 2)) wideRunWithJump(ctx);
        } else {
            if (room(ctx, 5)) stepBomber(ctx);
        }
    }
}

void scannerRecipe(BlockContext& ctx) {
    const int a = drawInt(ctx, 4);
    if (a == 1 && room(ctx, 1)) movRun(ctx);
    if (a == 2 && room(ctx, 2)) rangedRun(ctx);
    if (room(ctx, 5)) scanLoop(ctx);
    if (drawInt(ctx, 10) >= 5 && room(ctx, 4)) djnClear(ctx);
    // b is drawn once for both tests, so at most one of the two blocks runs. With b = 7 and 6
    // positions free, neither does.
    const int b = drawInt(ctx, 10);
    if (b >= 5 && room(ctx, 7)) twinClear(ctx);
    if (b <= 4 && room(ctx, 3)) rangedRunWithJump(ctx);
    if (room(ctx, 2)) splDatRun(ctx);
}

void fragmentRecipe(BlockContext& ctx) {
    using Block = void (*)(BlockContext&);
    struct Row {
        Block block;
        int needed;
    };
    // The drawn number indexes this table, so reordering rows changes what a given random sequence
    // builds. A new row needs the array size and the draw's bound of 18 changed together.
    static constexpr Row rows[18] = {
        {rangedRunWithJump, 3}, {rangedRun, 2},    {splCluster, 3},   {copyLoopPairs, 4}, {paperBody, 4},
        {backLoop, 3},          {datRun, 2},       {movRun, 1},       {scanLoop, 5},      {djnClear, 4},
        {stepBomber, 5},        {launchBomber, 6}, {splDatRun, 1},    {bombLoop, 6},      {delayLoop, 2},
        {copyJump, 5},          {pointerMov, 2},   {decrementLoop, 5},
    };

    if (!room(ctx, 1)) return;
    append(ctx, Instruction{entry::splB, entry::direct, drawInt(ctx, ctx.evoLen), drawDistinctMode(ctx),
                            drawCoreOffset(ctx)});
    // A row that doesn't fit is simply drawn again. The loop still ends, because six of the 18
    // rows need 2 positions or fewer and can run whenever it is entered. One position may be left
    // free.
    while (room(ctx, 2)) {
        const Row& row = rows[drawInt(ctx, 18)];
        if (room(ctx, row.needed)) row.block(ctx);
    }
}

void stoneRecipe(BlockContext& ctx) {
    const int a = drawInt(ctx, 6);
    if (a == 1 && room(ctx, 2)) rangedRun(ctx);
    // Of the six values, 1 leads with a random run, 4 and 5 with this single spl, and 0, 2 and 3
    // with nothing.
    if ((a == 4 || a == 5) && room(ctx, 2)) {
        append(ctx, Instruction{entry::splB, entry::direct, 5 + drawInt(ctx, 5), drawDistinctMode(ctx),
                                drawCoreOffset(ctx)});
    }
    if (room(ctx, 6)) bombLoop(ctx);
    if (drawAbove(ctx, 0.4) && room(ctx, 5)) clearLoop(ctx);
    const int b = drawInt(ctx, 6);
    if (b <= 2) {
        if (drawAbove(ctx, 0.4) && room(ctx, 2)) delayLoop(ctx);
        // Room is tested afresh because the delay loop may just have used some; with 7 free
        // beforehand, the bomber may no longer fit.
        if (room(ctx, 6)) launchBomber(ctx);
    } else if (room(ctx, 3)) {
        splCluster(ctx);
    }
    if (room(ctx, 2) && drawAbove(ctx, 0.7)) splDatRun(ctx);
}

void runRecipe(BlockContext& ctx, int strategy) {
    switch (strategy) {
    case strategyPure: pureRecipe(ctx); break;
    case strategyPaper: paperRecipe(ctx); break;
    case strategyScanner: scannerRecipe(ctx); break;
    case strategyFragment: fragmentRecipe(ctx); break;
    case strategyStone: stoneRecipe(ctx); break;
    default: break;
    }
}

}  // namespace tessaro
