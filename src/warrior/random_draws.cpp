// Random primitives (randInt, randCentered, the two mode draws) and the weighted opcode draws.
// Bounds are compared as real numbers so that an odd mov or djn weight gives its second half one ticket more.
#include "warrior/random_draws.h"

#include <cmath>

#include "settings/settings.h"
#include "warrior/vocabulary.h"

namespace tessaro {

namespace {

// floor(n * u) for a possibly large n; the result lies in [0, n) for n > 0.
std::int64_t floorTimes(RandomSource& random, std::int64_t n) {
    return static_cast<std::int64_t>(std::floor(static_cast<double>(n) * random.uniform()));
}

struct Ticket {
    double upTo;
    std::int32_t entry;
};

// r = 1 + randInt(T); the first bound that r does not exceed names the entry.
template <std::size_t N>
std::int32_t drawByBounds(RandomSource& random, std::int64_t total, const Ticket (&tickets)[N]) {
    const double r = static_cast<double>(1 + floorTimes(random, total));
    for (const Ticket& ticket : tickets) {
        if (r <= ticket.upTo) return ticket.entry;
    }
    return tickets[N - 1].entry;  // unreachable while total equals the last bound
}

}  // namespace

std::int32_t randInt(RandomSource& random, std::int32_t n) {
    return static_cast<std::int32_t>(floorTimes(random, n));
}

std::int32_t randCentered(RandomSource& random, std::int32_t range) {
    const std::int64_t r = range;
    return static_cast<std::int32_t>(floorTimes(random, 2 * r + 1) - r);
}

std::int32_t drawDistinctMode(RandomSource& random) { return 1 + randInt(random, distinctModeCount); }

std::int32_t drawModeEntry(RandomSource& random) { return 1 + randInt(random, modeCount); }

std::int32_t drawNonJumpOpcode(RandomSource& random, std::int32_t spl, std::int32_t mov, std::int32_t add,
                               std::int32_t sne, std::int32_t seq) {
    std::int64_t s = spl, m = mov, a = add, n = sne, q = seq;
    if (s + m + a + n + q <= 0) s = m = a = n = q = 2;
    const std::int64_t total = s + m + a + n + q;
    const Ticket tickets[] = {
        {static_cast<double>(s), entry::splB},
        {static_cast<double>(s) + static_cast<double>(m) / 2.0, entry::movI},
        {static_cast<double>(s + m), entry::movIFar},
        {static_cast<double>(s + m + a), entry::addF},
        {static_cast<double>(s + m + a + n), entry::sneI},
        {static_cast<double>(total), entry::seqI},
    };
    return drawByBounds(random, total, tickets);
}

std::int32_t drawJumpOpcode(RandomSource& random, std::int32_t djn, std::int32_t jmn, std::int32_t jmz,
                            std::int32_t jmp) {
    std::int64_t d = djn, j = jmn, z = jmz, p = jmp;
    if (d + j + z + p <= 0) d = j = z = p = 2;
    const std::int64_t total = d + j + z + p;
    const Ticket tickets[] = {
        {static_cast<double>(d) / 2.0, entry::djnF},
        {static_cast<double>(d), entry::djnB},
        {static_cast<double>(d + j), entry::jmnF},
        {static_cast<double>(d + j + z), entry::jmzF},
        {static_cast<double>(total), entry::jmpB},
    };
    return drawByBounds(random, total, tickets);
}

std::int32_t drawNonJumpOpcode(RandomSource& random, const Settings& settings) {
    return drawNonJumpOpcode(random, settings.splWeight, settings.movWeight, settings.addWeight,
                             settings.sneWeight, settings.seqWeight);
}

std::int32_t drawJumpOpcode(RandomSource& random, const Settings& settings) {
    return drawJumpOpcode(random, settings.djnWeight, settings.jmnWeight, settings.jmzWeight,
                          settings.jmpWeight);
}

bool weightedOpcodeChoicePossible(const Settings& settings) {
    for (std::int32_t weight : {settings.splWeight, settings.movWeight, settings.addWeight, settings.sneWeight,
                                settings.seqWeight, settings.djnWeight, settings.jmnWeight, settings.jmzWeight,
                                settings.jmpWeight, settings.datWeight}) {
        if (weight > 0) return true;
    }
    return false;
}

}  // namespace tessaro
