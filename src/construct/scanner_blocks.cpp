// Pattern blocks of scanning code: scan loops and the core clears that follow them.
// Every instruction is built in field order, so its draws happen in the order A-mode, A-value, B-mode, B-value.
#include "construct/scanner_blocks.h"

#include "warrior/table_entries.h"
#include "text/rounding.h"

namespace tessaro {

using namespace entry;

// Appends short Core War code patterns to the warrior under construction: a loop that looks for
// something in core, or a clear that overwrites it. Each block draws a variant number first, then
// appends fixed opcodes whose drawn operands vary. Operands are relative to their own instruction,
// so the small constants tie the lines of a variant together and hold only while its instructions
// stay adjacent and in order.
void scanLoop(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 4);
    if (v == 1) {
        append(ctx, Instruction{addAB, immediate, drawCoreOffset(ctx), direct, 1});
        append(ctx, Instruction{jmzF, direct, drawBetween(ctx, -4, -1), drawDistinctMode(ctx), drawCoreOffset(ctx)});
    } else if (v == 2) {
        append(ctx, Instruction{addF, direct, drawBetween(ctx, 3, 12), direct, 1});
        append(ctx, Instruction{sneI, drawModeFrom(ctx, predecB, 4), drawCoreOffset(ctx), drawModeFrom(ctx, predecB, 4),
                                drawCoreOffset(ctx)});
        const int t = drawInt(ctx, 5);
        // Three of the five values of t give a plain jump, two a djn. The sne skips this line when
        // its cells differ, so the loop repeats while they are equal.
        const int jump = t <= 2 ? jmpB : djnF;
        append(ctx, Instruction{jump, direct, drawBetween(ctx, -5, -2), drawDistinctMode(ctx), drawCoreOffset(ctx)});
    } else if (v == 3) {
        append(ctx, Instruction{movI, direct, 5, postincB, 5});
        append(ctx, Instruction{addF, direct, drawBetween(ctx, 4, 8), direct, 1});
        append(ctx, Instruction{sneI, drawDistinctMode(ctx), drawCoreOffset(ctx), drawDistinctMode(ctx),
                                drawCoreOffset(ctx)});
        // Runs only when the compared cells are equal. The target goes through the B-field of the
        // block's first mov, which is 5, so the sne's B-value lands in the cell just past the
        // loop, the pointer that mov writes through.
        append(ctx, Instruction{movB, direct, -1, indirectB, -3});
        append(ctx, Instruction{djnB, direct, -4, immediate, drawCoreOffset(ctx)});
    } else {
        append(ctx, Instruction{subX, direct, drawBetween(ctx, 3, 12), direct, 1});
        append(ctx, Instruction{movI, postincA, drawCoreOffset(ctx), direct, drawCoreOffset(ctx)});
        append(ctx, Instruction{jmzF, direct, -2, predecA, -1});
        if (drawAbove(ctx, 0.4)) {
            // Reached once the jmz falls through; it swaps the A- and B-fields of the mov two
            // lines up.
            append(ctx, Instruction{movX, direct, -2, direct, -2});
        }
    }
}

void djnClear(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 8);
    if (v <= 4) {
        append(ctx, Instruction{movI, direct, 2, drawDistinctMode(ctx), drawBetween(ctx, -5, -1)});
        append(ctx, Instruction{djnB, direct, drawBetween(ctx, -9, 0), immediate, drawBetween(ctx, 0, 39)});
    } else {
        // Both movs copy the cell just past the block and share one pointer cell. With p = 1 the
        // first reaches 0 - 3 = -3 and the second 1 - 4 = -3, so the offsets must differ by one.
        const int p = drawInt(ctx, 2);
        append(ctx, Instruction{movI, direct, 3, drawModeFrom(ctx, predecB, 2), -2 - p});
        append(ctx, Instruction{movI, direct, 2, drawModeFrom(ctx, predecA, 2), -3 - p});
        append(ctx, Instruction{djnB, direct, drawBetween(ctx, -4, -3), immediate, drawBetween(ctx, 0, 99)});
    }
}

int twinClearIncrement(int coreSize, int k) {
    // The caller's draw of k can be 0, hence the guard. With coreSize 8000 and k = 3 the sum is
    // 2668.67, which gives 2669.
    const double divisor = k == 0 ? 1.0 : static_cast<double>(k);
    return roundToInt32(static_cast<double>(coreSize) / divisor + 2.0);
}

void twinClear(BlockContext& ctx) {
    const int v = 1 + drawInt(ctx, 12);
    if (v <= 8) {
        if (drawAbove(ctx, 0.25)) {
            append(ctx, Instruction{splB, immediate, drawCoreOffset(ctx), drawDistinctMode(ctx),
                                    drawCoreOffset(ctx)});
        }
        // p is zero or negative. The second mov uses p - 1 because it sits one cell later, so both
        // advance the same pointer.
        const int p = -drawInt(ctx, 8);
        append(ctx, Instruction{movI, indirectB, 2, postincB, p});
        append(ctx, Instruction{movI, indirectB, 1, postincB, p - 1});
        append(ctx, Instruction{djnF, direct, -2, predecA, 2});
        append(ctx, Instruction{datF, immediate, drawBetween(ctx, -14, -5), direct, 4 - p});
        const int last = drawAbove(ctx, 2.0 / 3.0) ? jmpB : splB;
        append(ctx, Instruction{last, immediate, drawBetween(ctx, -14, -5), direct, 5 - p});
    } else {
        const int k = drawInt(ctx, 25);
        // The add changes the A-field of the spl three cells on; the mov then copies that spl
        // through the same field, so the copies move by the increment on each pass.
        append(ctx, Instruction{addA, immediate, twinClearIncrement(ctx.coreSize, k), direct, 3});
        append(ctx, Instruction{movI, indirectB, -1, predecA, 2});
        append(ctx, Instruction{jmpB, direct, -2, direct, drawCoreOffset(ctx)});
        append(ctx, Instruction{splB, immediate, drawBetween(ctx, 0, 9), immediate, drawBetween(ctx, 0, 9)});
    }
}

}  // namespace tessaro
