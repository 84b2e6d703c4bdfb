// Where warrior 2 is loaded and which warrior moves first, round by round:
// the seeded position series, fixed first positions and the permutation of -P.
#pragma once

#include <cstdint>
#include <vector>

namespace mars {

// One step of the Park-Miller minimal standard generator (16807, 2^31 - 1),
// computed without overflow by Schrage's method.
std::int64_t nextSeed(std::int64_t seed);

struct RoundStart {
    std::uint32_t secondPosition = 0;  // load address of warrior 2
    int firstWarrior = 0;              // 0-based index of the warrior that moves first
};

struct PositionSequence {
    int separation = 0;
    int positions = 1;   // coreSize + 1 - 2 * separation
    bool permutate = false;
    std::int64_t seed = 0;
    int round = 0;
    std::vector<int> entries;  // -P: the remaining start positions and orders
    int remaining = 0;
    bool filled = false;
};

// `separation` is the resolved minimum distance. With `fixedPosition` set the
// first round puts warrior 2 there; otherwise `clockSeed` is put through the
// generator once.
PositionSequence makePositionSequence(int coreSize, int separation, bool permutate,
                                      bool hasFixedPosition, int fixedPosition,
                                      std::int64_t clockSeed);

RoundStart nextRoundStart(PositionSequence& sequence);

}  // namespace mars
