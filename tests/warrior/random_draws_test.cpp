// Tests of the random primitives and the weighted opcode draws, on seeded sources.
// A twin source with the same seed replays each u, so every draw is checked against its formula.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "settings/settings.h"
#include "warrior/random_draws.h"
#include "warrior/vocabulary.h"

namespace tessaro {
namespace {

// Being fixed, it makes the checks that every value turns up repeatable: they pass or fail the
// same way on each run.
constexpr std::uint64_t seed = 12345;

// The twin is advanced once per call, so this also pins down that randInt uses exactly one u. With
// more or fewer, the two sources would drift apart and later comparisons would fail. For n = 7, u
// = 0.5 gives floor(3.5) = 3. Bounds 0 and 1 both leave only 0.
TEST(RandomDraws, RandIntIsFloorOfNTimesU) {
    RandomSource random(seed), twin(seed);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = randInt(random, 7);
        EXPECT_EQ(value, static_cast<int>(std::floor(7 * twin.uniform())));
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(randInt(random, 0), 0);
    EXPECT_EQ(randInt(random, 1), 0);
}

// A radius r spans 2r + 1 values, here 7, shifted down by r: u = 0.5 gives floor(3.5) - 3 = 0, and
// a radius of 0 leaves only 0.
TEST(RandomDraws, RandCenteredCoversMinusRToR) {
    RandomSource random(seed), twin(seed);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = randCentered(random, 3);
        EXPECT_EQ(value, static_cast<int>(std::floor(7 * twin.uniform())) - 3);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
    for (int i = 0; i < 50; ++i) EXPECT_EQ(randCentered(random, 0), 0);
    // A range near the 32-bit limit stays within it.
    for (int i = 0; i < 50; ++i) {
        // The span for this radius is 4000000001, more than a 32-bit int holds, so it has to be
        // computed in a wider type even though each result fits an int.
        const std::int64_t big = randCentered(random, 2000000000);
        EXPECT_LE(std::abs(big), 2000000000);
    }
}

// The mode table has ten entries, but 9 and 10 repeat the "$" of entry 1. Stopping at 8 gives each
// symbol a single place in the draw.
TEST(RandomDraws, DistinctModeIsOneOfTheEightDistinctModes) {
    RandomSource random(seed);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) seen.insert(drawDistinctMode(random));
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

// For every draw: r = 1 + floor(T u) from the twin, and the entry expected for that r.
struct WeightCase {
    const char* name;
    std::vector<int> weights;           // spl mov add sne seq, or djn jmn jmz jmp
    std::vector<int> entryForTicket;    // entry expected for r = 1..T
};

void checkDraws(const WeightCase& c, bool jump) {
    RandomSource random(seed), twin(seed);
    const int total = static_cast<int>(c.entryForTicket.size());
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) {
        const int entry = jump ? drawJumpOpcode(random, c.weights[0], c.weights[1], c.weights[2], c.weights[3])
                               : drawNonJumpOpcode(random, c.weights[0], c.weights[1], c.weights[2],
                                                   c.weights[3], c.weights[4]);
        const int r = 1 + static_cast<int>(std::floor(total * twin.uniform()));
        ASSERT_EQ(entry, c.entryForTicket[r - 1]) << c.name << " r=" << r;
        ++counts[entry];
    }
    // Every ticket's entry was drawn at least once.
    for (int entry : c.entryForTicket) EXPECT_GT(counts[entry], 0) << c.name << " entry " << entry;
}

// The mov weight is shared between entries 2 and 11, and an odd one favours 11: weight 3 gives one
// ticket to 2 and two to 11. When the sum is zero or below, as in -3 + 1 = -2, each of the five
// keys counts as 2, making ten tickets.
TEST(RandomDraws, NonJumpDrawFollowsTheBounds) {
    const WeightCase cases[] = {
        {"mov only, even", {0, 2, 0, 0, 0}, {2, 11}},
        {"odd mov gives far one more", {0, 3, 0, 0, 0}, {2, 11, 11}},
        {"all keys", {1, 2, 1, 1, 2}, {1, 2, 11, 3, 4, 5, 5}},
        {"spl and seq", {2, 0, 0, 0, 1}, {1, 1, 5}},
        {"all zero: equal weights", {0, 0, 0, 0, 0}, {1, 1, 2, 11, 3, 3, 4, 4, 5, 5}},
        {"negative sum: equal weights", {-3, 0, 1, 0, 0}, {1, 1, 2, 11, 3, 3, 4, 4, 5, 5}},
    };
    for (const WeightCase& c : cases) checkDraws(c, false);
}

// The djn weight is split between 6 and 7 in the same way, the odd ticket going to 7. The rest
// follow in the order jmn (8), jmz (12), jmp (9), and zero weights again count as 2 each, here
// eight tickets.
TEST(RandomDraws, JumpDrawFollowsTheBounds) {
    const WeightCase cases[] = {
        {"djn only", {2, 0, 0, 0}, {6, 7}},
        {"odd djn gives djn.b one more", {3, 0, 0, 0}, {6, 7, 7}},
        {"no djn", {0, 1, 2, 1}, {8, 12, 12, 9}},
        {"all keys", {2, 1, 1, 1}, {6, 7, 8, 12, 9}},
        {"all zero: equal weights", {0, 0, 0, 0}, {6, 7, 8, 8, 12, 12, 9, 9}},
    };
    for (const WeightCase& c : cases) checkDraws(c, true);
}

// Only one weight is set for each draw, so this relies on the other weights of both draws being
// zero by default; otherwise other entries would turn up.
TEST(RandomDraws, SettingsFormsUseTheWeightFields) {
    Settings settings;
    settings.movWeight = 2;
    settings.jmzWeight = 5;
    RandomSource random(seed);
    for (int i = 0; i < 200; ++i) {
        const int nonJump = drawNonJumpOpcode(random, settings);
        EXPECT_TRUE(nonJump == entry::movI || nonJump == entry::movIFar) << nonJump;
        EXPECT_EQ(drawJumpOpcode(random, settings), entry::jmzF);
    }
}

// Each weight is judged by itself and not by the sum: at the end jmp is -4 and seq is 1, a total
// of -3, and the choice is still possible.
TEST(RandomDraws, WeightedMutationChoiceNeedsOnePositiveWeight) {
    Settings settings;  // dat defaults to 100
    EXPECT_TRUE(weightedOpcodeChoicePossible(settings));
    settings.datWeight = 0;
    EXPECT_FALSE(weightedOpcodeChoicePossible(settings));
    settings.jmpWeight = -4;
    EXPECT_FALSE(weightedOpcodeChoicePossible(settings));
    settings.seqWeight = 1;
    EXPECT_TRUE(weightedOpcodeChoicePossible(settings));
}

}  // namespace
}  // namespace tessaro
