// The random-run blocks: runs of randomly drawn instructions that size themselves to the room left.
// Opcodes are drawn before their fields, so that a ranged field uses the range of its own opcode.
#include "construct/random_runs.h"

#include "warrior/table_entries.h"

namespace tessaro {

namespace {

// Draws low + randInt(span) until the count is at most the limit. Callers make
// sure that low <= limit, so some count always fits.
int drawFittingCount(BlockContext& ctx, int low, int span, int limit) {
    int n = low + drawInt(ctx, span);
    while (n > limit) {
        n = low + drawInt(ctx, span);
    }
    return n;
}

Instruction rangedInstruction(BlockContext& ctx, int opcode) {
    // Braced initialisation evaluates its parts in order: A-mode, A-value, B-mode, B-value.
    return Instruction{opcode, drawDistinctMode(ctx), drawOpcodeValue(ctx, opcode), drawDistinctMode(ctx),
                       drawOpcodeValue(ctx, opcode)};
}

Instruction wideInstruction(BlockContext& ctx, int opcode) {
    return Instruction{opcode, drawDistinctMode(ctx), drawCoreOffset(ctx), drawDistinctMode(ctx),
                       drawCoreOffset(ctx)};
}

// A near mov.i with an immediate A-field takes the step size as its A-value one time in three.
void applyNearMovRule(BlockContext& ctx, Instruction& instruction) {
    if (instruction.opcode == entry::movI && instruction.aMode == entry::immediate && drawInt(ctx, 3) == 1) {
        instruction.aValue = ctx.stepSize;
    }
}

}  // namespace

void rangedRunWithJump(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 2) return;
    const int n = drawFittingCount(ctx, 1, 5, free - 1);
    for (int i = 0; i < n; ++i) {
        const int opcode = drawNonJump(ctx);
        append(ctx, rangedInstruction(ctx, opcode));
    }
    const int jump = drawJump(ctx);
    append(ctx, rangedInstruction(ctx, jump));
}

void wideRunWithJump(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 2) return;
    const int n = drawFittingCount(ctx, 1, 5, free - 1);
    for (int i = 0; i < n; ++i) {
        const int opcode = drawNonJump(ctx);
        append(ctx, wideInstruction(ctx, opcode));
    }
    const int jump = drawJump(ctx);
    append(ctx, Instruction{jump, drawDistinctMode(ctx), drawBetween(ctx, -4, 0), drawDistinctMode(ctx),
                            drawCoreOffset(ctx)});
}

void rangedRun(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 1) return;
    const int n = drawFittingCount(ctx, 1, 4, free);
    for (int i = 0; i < n; ++i) {
        const int opcode = drawNonJump(ctx);
        Instruction instruction = rangedInstruction(ctx, opcode);
        applyNearMovRule(ctx, instruction);
        append(ctx, instruction);
    }
}

void wideRun(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 1) return;
    const int n = drawFittingCount(ctx, 1, 4, free);
    for (int i = 0; i < n; ++i) {
        const int opcode = drawNonJump(ctx);
        Instruction instruction = wideInstruction(ctx, opcode);
        applyNearMovRule(ctx, instruction);
        append(ctx, instruction);
    }
}

void datRun(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 1) return;
    const int n = drawFittingCount(ctx, 1, 3, free);
    for (int i = 0; i < n; ++i) {
        append(ctx, wideInstruction(ctx, entry::datF));
    }
}

void movRun(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 1) return;
    const int n = drawFittingCount(ctx, 0, 4, free - 1);
    for (int i = 0; i < n; ++i) {
        append(ctx, Instruction{entry::movI, drawDistinctMode(ctx), drawNearOffset(ctx), drawDistinctMode(ctx),
                                drawCoreOffset(ctx)});
    }
}

void splDatRun(BlockContext& ctx) {
    const int free = freePositions(ctx);
    if (free < 1) return;
    const int n = drawFittingCount(ctx, 0, 4, free - 1);
    for (int i = 0; i < n; ++i) {
        const int opcode = drawInt(ctx, 10) <= 5 ? entry::splB : entry::datF;
        append(ctx, wideInstruction(ctx, opcode));
    }
}

}  // namespace tessaro
