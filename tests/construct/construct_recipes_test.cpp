// The five strategy recipes: they never write past the warrior's end for any length from 5 to 40,
// they only write valid instructions, and a seeded build is reproducible.
#include <gtest/gtest.h>

#include <set>

#include "block_harness.h"
#include "construct/strategy_codes.h"
#include "construct/strategy_recipes.h"

namespace {

using namespace tessaro;
using testing_support::BlockHarness;
using testing_support::mixedWeights;
using testing_support::sentinel;

// Three weight sets: all kinds of opcodes, only spl and djn, and none at all (the draws'
// own fallback then applies).
std::vector<Settings> weightSets(int evoLen) {
    Settings mixed = mixedWeights(evoLen);
    Settings narrow = mixedWeights(evoLen);
    narrow.movWeight = narrow.addWeight = narrow.sneWeight = narrow.seqWeight = 0;
    narrow.jmnWeight = narrow.jmzWeight = narrow.jmpWeight = 0;
    Settings none = mixedWeights(evoLen);
    none.splWeight = none.movWeight = none.addWeight = none.sneWeight = none.seqWeight = 0;
    none.djnWeight = none.jmnWeight = none.jmzWeight = none.jmpWeight = 0;
    return {mixed, narrow, none};
}

TEST(ConstructRecipes, NoRecipeEverWritesPastTheLastPosition) {
    long long recipes = 0;
    for (int evoLen = 5; evoLen <= 40; ++evoLen) {
        const auto sets = weightSets(evoLen);
        for (int strategy = strategyPure; strategy <= strategyStone; ++strategy) {
            for (std::uint64_t seed = 1; seed <= 400; ++seed) {
                BlockHarness h(sets[seed % sets.size()], seed * 1000003 + static_cast<std::uint64_t>(evoLen * 7 + strategy));
                h.prepare(evoLen);
                BlockContext ctx = h.context();
                runRecipe(ctx, strategy);
                ++recipes;
                const int end = ctx.cursor;
                ASSERT_GE(end, 1);
                ASSERT_LE(end, evoLen + 1) << "strategy " << strategy << " evoLen " << evoLen << " seed " << seed;
                for (int p = 1; p <= evoLen; ++p) {
                    const Instruction& in = h.candidate.at(p);
                    if (p < end) {
                        ASSERT_GE(in.opcode, 1);
                        ASSERT_LE(in.opcode, 57);
                        ASSERT_GE(in.aMode, 1);
                        ASSERT_LE(in.aMode, 8);
                        ASSERT_GE(in.bMode, 1);
                        ASSERT_LE(in.bMode, 8);
                    } else {
                        ASSERT_EQ(in, sentinel) << "strategy " << strategy << " wrote position " << p;
                    }
                }
                if (strategy == strategyFragment) {
                    // The fragment loop stops only when at most one position is left.
                    ASSERT_GE(end, evoLen) << "fragment stopped early, evoLen " << evoLen;
                }
            }
        }
    }
    EXPECT_EQ(recipes, 36LL * 5 * 400);
}

TEST(ConstructRecipes, FragmentStartsWithASplitIntoTheWarrior) {
    for (std::uint64_t seed = 1; seed <= 500; ++seed) {
        BlockHarness h(mixedWeights(12), seed);
        h.prepare(12);
        BlockContext ctx = h.context();
        fragmentRecipe(ctx);
        const Instruction first = h.candidate.at(1);
        EXPECT_EQ(first.opcode, 1);
        EXPECT_EQ(first.aMode, 1);
        EXPECT_GE(first.aValue, 0);
        EXPECT_LE(first.aValue, 11);
        EXPECT_LE(std::abs(first.bValue), 400);
    }
}

TEST(ConstructRecipes, ScannerOfLengthFiveGetsItsScanLoopOnlyWhenTheFirstStepAddedNothing) {
    // With 5 positions the scan loop fits only when the first step left all 5 free, so it can
    // only start at position 1. Its add.ab and sub.x shapes come from no other block of the
    // recipe, so they never appear at a later position.
    int scansAtStart = 0;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        BlockHarness h(mixedWeights(5), seed);
        h.prepare(5);
        BlockContext ctx = h.context();
        scannerRecipe(ctx);
        for (int p = 2; p <= 5; ++p) {
            const Instruction& in = h.candidate.at(p);
            if (p < ctx.cursor) {
                EXPECT_NE(in.opcode, 45) << "sub.x of a scan loop after position 1";
                EXPECT_NE(in.opcode, 13) << "add.ab of a scan loop after position 1";
            }
        }
        const Instruction& first = h.candidate.at(1);
        if (first.opcode == 13 || first.opcode == 45) ++scansAtStart;
    }
    EXPECT_GT(scansAtStart, 300);
}

// Uniform draws that took `before` to the state of `after`; -1 when more than `limit`.
int drawsBetween(RandomSource before, const RandomSource& after, int limit = 50) {
    for (int k = 0; k <= limit; ++k, before.uniform()) {
        RandomSource a = before, b = after;
        if (a.uniform() == b.uniform() && a.uniform() == b.uniform()) return k;
    }
    return -1;
}

// With no room left no block runs, so a recipe takes only the draws that stand before a
// room test in its conditions ("u > 0.4 and free >= 5" draws u; "free >= 2 and u > 0.7"
// does not): paper its first randInt(10) and a, plus b when a is 0 to 8; scanner a, its
// randInt(10) and b; stone a, the u of its clear loop, b, plus the u of its delay loop
// when b is 0 to 2.
TEST(ConstructRecipes, WithoutRoomOnlyTheDrawsBeforeTheRoomTestsAreTaken) {
    struct Row {
        int strategy;
        std::vector<int> counts;  // every count that occurs, and no other
    };
    const Row rows[] = {
        {strategyPure, {0}},
        {strategyPaper, {2, 3}},
        {strategyScanner, {3}},
        {strategyStone, {3, 4}},
    };
    for (const Row& row : rows) {
        std::set<int> seen;
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            BlockHarness h(mixedWeights(10), seed);
            h.prepare(0);
            const RandomSource before = h.random;
            BlockContext ctx = h.context();
            runRecipe(ctx, row.strategy);
            ASSERT_EQ(ctx.cursor, 11) << row.strategy;
            seen.insert(drawsBetween(before, h.random));
        }
        EXPECT_EQ(seen, std::set<int>(row.counts.begin(), row.counts.end())) << "strategy " << row.strategy;
    }
}

TEST(ConstructRecipes, ASeededBuildIsReproducible) {
    for (int strategy = strategyPure; strategy <= strategyStone; ++strategy) {
        BlockHarness a(mixedWeights(30), 77), b(mixedWeights(30), 77), c(mixedWeights(30), 78);
        std::vector<int> ends;
        for (BlockHarness* h : {&a, &b, &c}) {
            h->prepare(30);
            BlockContext ctx = h->context();
            runRecipe(ctx, strategy);
            ends.push_back(ctx.cursor);
        }
        EXPECT_EQ(a.candidate.instructions, b.candidate.instructions) << strategy;
        EXPECT_EQ(ends[0], ends[1]);
        EXPECT_NE(a.candidate.instructions, c.candidate.instructions) << strategy;
    }
}

}  // namespace
