// The chances of the building blocks: self-sized counts among those that fit, the near-mov rule,
// the weighted opcodes inside runs, and the step size and its reuse.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "block_harness.h"
#include "construct/bomber_blocks.h"
#include "construct/paper_blocks.h"
#include "construct/random_runs.h"
#include "construct/scanner_blocks.h"
#include "construct/step_size.h"

namespace {

using namespace tessaro;
using testing_support::BlockHarness;
using testing_support::mixedWeights;

// Divisible by 2, 3, 4 and 5, so the expected count per length is a whole number. With five
// lengths each is expected 1200 times, and the 10 % margin of 120 is nearly four standard
// deviations (about 31 each).
constexpr int trials = 6000;

// Counts of appended lengths over many calls with the given room.
template <typename Block>
std::map<int, int> lengthCounts(Block block, int free, const Settings& settings = mixedWeights()) {
    // The seed is fixed for each amount of room, so a result repeats exactly from run to run. One
    // harness serves all trials: its random source runs on while run() refills the buffer each
    // time.
    BlockHarness h(settings, 424242 + static_cast<std::uint64_t>(free));
    std::map<int, int> counts;
    for (int i = 0; i < trials; ++i) {
        bool clean = false;
        // A block that appends nothing is counted under length 0, which some tables below expect.
        counts[static_cast<int>(h.run(block, free, clean).size())]++;
        EXPECT_TRUE(clean);
    }
    // The counts add up to the number of trials, which expectEqualChances relies on to notice
    // unlisted lengths.
    return counts;
}

// Every listed length occurs with the same chance (within 10 %), and no other length occurs.
void expectEqualChances(const std::map<int, int>& counts, std::vector<int> lengths, const char* what) {
    int seen = 0;
    for (int n : lengths) {
        const double expected = static_cast<double>(trials) / static_cast<double>(lengths.size());
        const auto it = counts.find(n);
        // A listed length that never occurred counts as 0 and fails the margin below.
        const int got = it == counts.end() ? 0 : it->second;
        EXPECT_NEAR(got, expected, 0.1 * expected) << what << " length " << n;
        seen += got;
    }
    // Each trial adds one to exactly one length, so a sum below the number of trials means that
    // some fell on a length not listed.
    EXPECT_EQ(seen, trials) << what << ": a length outside the expected ones occurred";
}

// The draw must be among the counts that fit, not a free draw cut down to the room. With 4 free,
// rangedRunWithJump gives 2, 3 and 4 about 2000 times each; drawing from 2 to 6 and cutting to 4
// would give 1200, 1200 and 3600. The rows with more room show the upper bound, such as 6 with 9
// free.
TEST(ConstructBlockChances, SelfSizedRunsTakeEveryFittingCountEquallyOften) {
    expectEqualChances(lengthCounts(rangedRunWithJump, 2), {2}, "rangedRunWithJump, 2 free");
    expectEqualChances(lengthCounts(rangedRunWithJump, 4), {2, 3, 4}, "rangedRunWithJump, 4 free");
    expectEqualChances(lengthCounts(rangedRunWithJump, 9), {2, 3, 4, 5, 6}, "rangedRunWithJump, 9 free");
    expectEqualChances(lengthCounts(wideRunWithJump, 3), {2, 3}, "wideRunWithJump, 3 free");
    expectEqualChances(lengthCounts(rangedRun, 2), {1, 2}, "rangedRun, 2 free");
    expectEqualChances(lengthCounts(wideRun, 7), {1, 2, 3, 4}, "wideRun, 7 free");
    expectEqualChances(lengthCounts(datRun, 2), {1, 2}, "datRun, 2 free");
    expectEqualChances(lengthCounts(datRun, 3), {1, 2, 3}, "datRun, 3 free");
    // In the movRun rows the longest run is one less than the room, so with 1 free nothing is
    // appended. The splCluster rows keep one position free in the same way.
    expectEqualChances(lengthCounts(movRun, 1), {0}, "movRun, 1 free");
    expectEqualChances(lengthCounts(movRun, 3), {0, 1, 2}, "movRun, 3 free");
    expectEqualChances(lengthCounts(movRun, 4), {0, 1, 2, 3}, "movRun, 4 free");
    expectEqualChances(lengthCounts(splDatRun, 1), {0}, "splDatRun, 1 free");
    expectEqualChances(lengthCounts(splDatRun, 8), {0, 1, 2, 3}, "splDatRun, 8 free");
    expectEqualChances(lengthCounts(splCluster, 3), {2}, "splCluster, 3 free");
    expectEqualChances(lengthCounts(splCluster, 4), {2, 3}, "splCluster, 4 free");
    expectEqualChances(lengthCounts(splCluster, 5), {2, 3, 4}, "splCluster, 5 free");
}

// Groups of copyLoopPairs, read back in order: a group starts with mov.i { -2 (two
// instructions), spl.b @ 0 (two, or three with a mov.i } -2 or a step bomb), or else spl.b $ (two).
int copyLoopGroups(const std::vector<Instruction>& code) {
    int groups = 0;
    std::size_t i = 0;
    while (i < code.size()) {
        const Instruction& first = code[i];
        ++groups;
        // This is the spl.b @ start, the only one that can have a third instruction.
        if (first.opcode == 1 && first.aMode == 2) {
            i += 2;
            // The A mode tells the optional third instruction from the start of the next group:
            // mov.i { -2 has another mode, so it is left to be counted as a group of its own.
            if (i < code.size() && code[i].opcode == 2 && (code[i].aMode == 3 || (code[i].aMode == 7 && code[i].aValue == -2))) {
                ++i;
            }
        } else {
            i += 2;
        }
    }
    return groups;
}

TEST(ConstructBlockChances, CopyLoopPairsBuildsAsManyGroupsAsFitEquallyOften) {
    // A group can take three instructions, and the table fits 3 * groups + 1 positions: one group
    // from 4 free, two from 7, three from 10. With 14 free four would fit by that sum (13), but
    // three stays the most.
    const std::vector<std::pair<int, std::vector<int>>> table = {
        {4, {1}}, {6, {1}}, {7, {1, 2}}, {9, {1, 2}}, {10, {1, 2, 3}}, {14, {1, 2, 3}},
    };
    for (const auto& [free, groups] : table) {
        BlockHarness h(mixedWeights(), 99 + static_cast<std::uint64_t>(free));
        std::map<int, int> counts;
        std::map<int, int> groupLengths;
        for (int i = 0; i < trials; ++i) {
            bool clean = false;
            const auto code = h.run(copyLoopPairs, free, clean);
            // Stops at once, because reading groups back makes sense only when the appended range
            // is intact.
            ASSERT_TRUE(clean);
            counts[copyLoopGroups(code)]++;
        }
        // The helper compares any counts with equal chances; here the keys are numbers of groups
        // instead of lengths.
        expectEqualChances(counts, groups, ("copyLoopPairs groups, free " + std::to_string(free)).c_str());
    }
}

TEST(ConstructBlockChances, NearMovWithImmediateAFieldTakesTheStepSizeOneTimeInThree) {
    Settings s = mixedWeights(10);
    // With these weights at zero only the two movs remain: opcode 2 with fields within 20, and
    // opcode 11 with fields up to half the core, 400.
    s.splWeight = s.addWeight = s.sneWeight = s.seqWeight = 0;
    s.movWeight = 2;
    BlockHarness h(s, 5);
    int near = 0, far = 0, nearImmediate = 0, stepped = 0;
    for (int i = 0; i < 20000; ++i) {
        bool clean = false;
        for (const Instruction& in : h.run(rangedRun, 4, clean)) {
            if (in.opcode == 2) {
                ++near;
                if (in.aMode == 3) {
                    ++nearImmediate;
                    // The harness starts with step size 267, far outside the near width of 20, so
                    // a stepped field cannot be mistaken for an ordinary near one.
                    if (in.aValue == h.stepSize) {
                        ++stepped;
                    } else {
                        EXPECT_LE(std::abs(in.aValue), 20);
                    }
                } else {
                    EXPECT_LE(std::abs(in.aValue), 20);
                }
                EXPECT_LE(std::abs(in.bValue), 20);
            } else {
                ASSERT_EQ(in.opcode, 11);
                ++far;
                EXPECT_LE(std::abs(in.aValue), 400);
                EXPECT_LE(std::abs(in.bValue), 400);
            }
        }
    }
    EXPECT_NEAR(static_cast<double>(near) / (near + far), 0.5, 0.02);
    EXPECT_NEAR(static_cast<double>(stepped) / nearImmediate, 1.0 / 3.0, 0.03);
    // More than two instructions per run on average, so the ratios above rest on a large sample.
    EXPECT_GT(near + far, 40000);
}

TEST(ConstructBlockChances, OnlySplWeightMakesEveryNonJumpASplWithinTheBlocksWidth) {
    Settings s = mixedWeights(10);
    // The jump weights keep their positive values; only the opcodes of the non-jump positions are
    // narrowed down to spl.
    s.movWeight = s.addWeight = s.sneWeight = s.seqWeight = 0;
    s.splWeight = 1;
    BlockHarness h(s, 11);
    int wide = 0;
    for (int i = 0; i < 2000; ++i) {
        bool clean = false;
        for (const Instruction& in : h.run(rangedRun, 4, clean)) {
            ASSERT_EQ(in.opcode, 1);
            EXPECT_LE(std::abs(in.aValue), 20);
            EXPECT_LE(std::abs(in.bValue), 20);
        }
        const auto code = h.run(wideRunWithJump, 6, clean);
        // The last instruction is the closing jump and is left out. Writing k + 1 < size() also
        // avoids the unsigned wrap that size() - 1 would have on an empty result.
        for (std::size_t k = 0; k + 1 < code.size(); ++k) {
            ASSERT_EQ(code[k].opcode, 1);
            EXPECT_LE(std::abs(code[k].aValue), 400);
            // Counts fields that the ranged width could not give, to show that the wide run really
            // uses its larger range and does not merely stay below 400.
            if (std::abs(code[k].aValue) > 20) ++wide;
        }
    }
    EXPECT_GT(wide, 1000);  // the wide runs go well beyond the ranged width
}

TEST(ConstructBlockChances, StepSizeIsAThirdOrAFifthOfTheCoreSizePlusOneEquallyOften) {
    // Both sizes give the same pair after rounding: 801 / 3 = 267 and 801 / 5 = 160.2, then 802 /
    // 3 = 267.33 and 802 / 5 = 160.4.
    for (int coreSize : {800, 801}) {
        RandomSource random(3);
        int third = 0, fifth = 0;
        for (int i = 0; i < trials; ++i) {
            const int step = drawStepSize(random, coreSize);
            if (step == 267) ++third;
            else if (step == 160) ++fifth;
            else ADD_FAILURE() << "step " << step;
        }
        EXPECT_NEAR(third, trials / 2, trials / 20);
        EXPECT_NEAR(fifth, trials / 2, trials / 20);
    }
    RandomSource random(4);
    // 8001 / 5 = 1600.2 and 8001 / 3 = 2667; 4 / 3 rounds to 1; 9 / 5 rounds to 2.
    for (int i = 0; i < 50; ++i) {
        const int big = drawStepSize(random, 8000);
        EXPECT_TRUE(big == 2667 || big == 1600) << big;
        // Both draws meet here, since 4 / 5 = 0.8 also rounds to 1; cutting off the fraction would
        // give a step of 0.
        const int small = drawStepSize(random, 3);
        EXPECT_TRUE(small == 1) << small;
        const int eight = drawStepSize(random, 8);
        EXPECT_TRUE(eight == 3 || eight == 2) << eight;
    }
}

TEST(ConstructBlockChances, LaunchBomberUsesTheStepItDrewAndLaterStepBombsKeepIt) {
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        BlockHarness h(mixedWeights(), seed);
        h.stepSize = 12345;  // not a value the draw can give for core 800
        // The cursor goes to 30 - 10 + 1 = 21, so launchBomber fills 21 to 25 and the later bomb
        // lands on 26. run() is not used because it would refill the buffer between the two
        // blocks.
        h.prepare(10);
        BlockContext ctx = h.context();
        launchBomber(ctx);
        // The block draws a new step and writes it back through the context into the harness,
        // replacing the impossible 12345.
        ASSERT_TRUE(h.stepSize == 267 || h.stepSize == 160);
        const int step = h.stepSize;
        EXPECT_EQ(h.candidate.at(23).aValue, step + 1);
        EXPECT_EQ(h.candidate.at(24).aValue, -step);
        const Instruction bomb = h.candidate.at(25);
        // The step sits in the A or the B field, depending on which shape was drawn.
        EXPECT_TRUE(bomb.bValue == step || bomb.aValue == step);
        // The same context goes on, so this bomb must read the step stored by launchBomber instead
        // of drawing another.
        stepBomb(ctx);
        const Instruction later = h.candidate.at(26);
        EXPECT_TRUE(later.bValue == step || later.aValue == step);
        EXPECT_EQ(h.stepSize, step);
    }
}

TEST(ConstructBlockChances, StepBombTakesItsFirstShapeEightTimesInSixteen) {
    BlockHarness h(mixedWeights(), 8);
    int first = 0;
    for (int i = 0; i < trials; ++i) {
        bool clean = false;
        const auto code = h.run(stepBomb, 1, clean);
        ASSERT_EQ(code.size(), 1u);
        // B mode 1 marks the first shape; eight in sixteen is half, so 3000 of 6000 are expected,
        // give or take 300.
        if (code[0].bMode == 1) ++first;
    }
    EXPECT_NEAR(first, trials / 2, trials / 20);
}

TEST(ConstructBlockChances, TwinClearIncrementDividesTheCoreAndTreatsZeroAsOne) {
    struct Row {
        int coreSize, k, expected;
    };
    // The rows follow coreSize / k + 2, rounded to nearest: 800 / 7 + 2 = 116.29 gives 116, and
    // 800 / 3 + 2 = 268.67 gives 269. A k of 0 counts as 1, which avoids a division by zero. The
    // two ties tell rounding to even from rounding up, which would make the first one 203.
    const Row rows[] = {
        {800, 1, 802}, {800, 0, 802}, {800, 3, 269}, {800, 7, 116}, {800, 24, 35},
        {802, 4, 202},  // 200.5 + 2 = 202.5, a tie: to the even neighbour
        {806, 4, 204},  // 201.5 + 2 = 203.5: to the even neighbour 204
        {8000, 16, 502},
    };
    for (const Row& r : rows) EXPECT_EQ(twinClearIncrement(r.coreSize, r.k), r.expected) << r.coreSize << "/" << r.k;
}

TEST(ConstructBlockChances, ClearLoopAddsItsSplitOneTimeInFour) {
    BlockHarness h(mixedWeights(), 21);
    const auto counts = lengthCounts(clearLoop, 4);
    // With 4 free the loop has three instructions, or four with the split: about 1500 and 4500 of
    // the 6000 trials. at() throws if a length never occurred, which fails the test as well.
    EXPECT_NEAR(counts.at(4), trials / 4, trials / 40);
    EXPECT_NEAR(counts.at(3), 3 * trials / 4, trials / 40);
}

}  // namespace
