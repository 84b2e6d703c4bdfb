// What a building block works on: the candidate, its cursor, the step size and the draws.
// Blocks see the settings only through the weighted opcode draws offered here.
#pragma once

#include "settings/settings.h"
#include "platform/random_source.h"
#include "warrior/instruction.h"
#include "warrior/vocabulary.h"

namespace tessaro {

struct BlockContext {
    Warrior& candidate;
    int cursor;          // the next position to write, 1 to evoLen + 1
    int& stepSize;       // shared distance of the bombing shapes
    RandomSource& random;
    const Settings& settings;    // read only by drawNonJump and drawJump
    const FieldRanges& ranges;   // halfCore and the value range of each opcode
    int evoLen;
    int coreSize;
};

// Positions not yet written: evoLen - cursor + 1.
int freePositions(const BlockContext& ctx);

// Writes one instruction at the cursor and advances it. A position past the
// buffer is never written, but the cursor still advances, so an overrun shows.
void append(BlockContext& ctx, const Instruction& instruction);

// The elements of a shape, each one fresh draw (or one per listed part).
int drawInt(BlockContext& ctx, int n);                          // 0 .. n - 1
int drawBetween(BlockContext& ctx, int low, int high);          // low .. high
int drawCoreOffset(BlockContext& ctx);                          // within +-halfCore
int drawNearOffset(BlockContext& ctx);                          // within +-2 * evoLen
int drawOpcodeValue(BlockContext& ctx, int opcode);             // within +-valueRange(opcode)
int drawDistinctMode(BlockContext& ctx);                        // any of the eight distinct modes
int drawModeFrom(BlockContext& ctx, int firstMode, int count);  // one of count consecutive modes
bool drawAbove(BlockContext& ctx, double p);                    // a fresh u > p
bool drawBelow(BlockContext& ctx, double p);                    // a fresh u < p
int drawNonJump(BlockContext& ctx);
int drawJump(BlockContext& ctx);

}  // namespace tessaro
