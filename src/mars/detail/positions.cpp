// Round-by-round start positions and orders, reproducing the reference's
// seed series exactly.
#include "mars/detail/positions.h"

namespace mars {

// Turns one seed into a load address and a move order per round. makePositionSequence sets the
// seed and range once; each nextRoundStart call then uses the current seed before advancing it
// through nextSeed. The sequence carries seed, round count and undrawn entries between calls, so a
// match must keep passing the same one.
std::int64_t nextSeed(std::int64_t seed) {
    const std::int64_t hi = seed / 127773;
    const std::int64_t lo = seed % 127773;
    const std::int64_t t = 16807 * lo - 2836 * hi;
    return t >= 0 ? t : t + 2147483647;
}

PositionSequence makePositionSequence(int coreSize, int separation, bool permutate,
                                      bool hasFixedPosition, int fixedPosition,
                                      std::int64_t clockSeed) {
    PositionSequence s;
    s.separation = separation;
    s.positions = coreSize + 1 - 2 * separation;
    if (s.positions < 1) s.positions = 1;
    s.permutate = permutate;
    if (hasFixedPosition) {
        // Stored without a nextSeed step, so round one uses it directly: position 500 with
        // separation 100 gives 400, and 100 + 400 is 500 again.
        s.seed = static_cast<std::int64_t>(fixedPosition) - separation;
        // Entries pair up per position, so 400 becomes entry 800: 800 / 2 restores 400, and the
        // even entry lets warrior 0 start.
        if (permutate) s.seed *= 2;
    } else {
        s.seed = nextSeed(clockSeed);
    }
    if (permutate) {
        s.entries.resize(static_cast<std::size_t>(2) * static_cast<std::size_t>(s.positions));
        s.remaining = 0;
    }
    return s;
}

RoundStart nextRoundStart(PositionSequence& s) {
    RoundStart start;
    if (s.permutate) {
        if (s.remaining == 0) {
            for (std::size_t i = 0; i < s.entries.size(); ++i) s.entries[i] = static_cast<int>(i);
            s.remaining = static_cast<int>(s.entries.size());
        }
        const std::int64_t index = s.seed % s.remaining;
        const int entry = s.entries[static_cast<std::size_t>(index)];
        // The last undrawn entry fills the gap, so no entry repeats until the refill.
        s.entries[static_cast<std::size_t>(index)] = s.entries[static_cast<std::size_t>(s.remaining - 1)];
        --s.remaining;
        start.secondPosition = static_cast<std::uint32_t>(s.separation + entry / 2);
        start.firstWarrior = entry % 2;
    } else {
        start.secondPosition = static_cast<std::uint32_t>(s.separation + s.seed % s.positions);
        start.firstWarrior = s.round % 2;
    }
    s.seed = nextSeed(s.seed);
    ++s.round;
    return start;
}

}  // namespace mars
