// The random primitives and weighted opcode draws shared by the building blocks.
// Each primitive takes exactly one uniform draw from the run's random source.
#pragma once

#include <cstdint>

#include "platform/random_source.h"

namespace tessaro {

struct Settings;

// floor(n * u): 0..n-1 for n >= 1, 0 for n = 0.
std::int32_t randInt(RandomSource& random, std::int32_t n);

// floor((2R + 1) * u) - R: -R..R, every value equally likely; always 0 for R = 0.
std::int32_t randCentered(RandomSource& random, std::int32_t range);

// 1 + randInt(8): one of the eight distinct modes $ @ # < > { } * (entries 1 to 8), the draw of
// construction.
std::int32_t drawDistinctMode(RandomSource& random);

// 1 + randInt(10): any of the ten mode table entries, so "$" three times as often as each other
// mode, the draw of mutation.
std::int32_t drawModeEntry(RandomSource& random);

// Entry 1, 2, 11, 3, 4 or 5 by the spl, mov (halved into near and far), add, sne and seq weights.
// When the weights sum to 0 or less (all absent, for example) each of the five keys counts
// as equally likely instead, the mov share still split between near and far.
std::int32_t drawNonJumpOpcode(RandomSource& random, const Settings& settings);

// Entry 6, 7, 8, 12 or 9 by the djn (halved into djn.f and djn.b), jmn, jmz and jmp weights,
// with the same equal-weights fallback when they sum to 0 or less.
std::int32_t drawJumpOpcode(RandomSource& random, const Settings& settings);

// The two weighted draws on explicit weights (used by the two above and by tests).
std::int32_t drawNonJumpOpcode(RandomSource& random, std::int32_t spl, std::int32_t mov, std::int32_t add,
                               std::int32_t sne, std::int32_t seq);
std::int32_t drawJumpOpcode(RandomSource& random, std::int32_t djn, std::int32_t jmn, std::int32_t jmz,
                            std::int32_t jmp);

// True when at least one of the ten opcode weights of the weighted mutation choice
// (spl, mov, add, sne, seq, djn, jmn, jmz, jmp, dat) is positive. Without one that choice
// could never succeed, so the mutation then takes the uniform choice over all entries.
bool weightedOpcodeChoicePossible(const Settings& settings);

}  // namespace tessaro
