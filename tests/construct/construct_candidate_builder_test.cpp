// The strategy choice (hint modes, take-over rules, weighted draw) and the candidate builder:
// origin labels, generation, the filler, optimizer mode and a candidate the soup supplied.
#include <gtest/gtest.h>

#include <map>

#include "app/evolver.h"
#include "app/evolver_adapters.h"
#include "construct/candidate_builder.h"
#include "construct/strategy_choice.h"
#include "construct/strategy_codes.h"
#include "hill/hill_store.h"
#include "platform/scripted_console.h"
#include "warrior/vocabulary.h"

namespace {

using namespace tessaro;

// Expands counts into one label per resident, sorted by label as the map is: {"Paper 3", 3} and
// {"Scanner 4", 2} become three papers followed by two scanners.
std::vector<std::string> origins(std::map<std::string, int> counts) {
    std::vector<std::string> result;
    for (const auto& [origin, n] : counts) {
        for (int i = 0; i < n; ++i) result.push_back(origin);
    }
    return result;
}

TEST(ConstructStrategyChoice, TakeOverRules) {
    struct Row {
        const char* what;
        int takeOver, takePerc, hillSize;
        std::map<std::string, int> residents;
        StrategyWeights expected;
    };
    // The order is Pure, Paper, Scanner, Fragment, Stone, the same as the strategy codes 0 to 4.
    const StrategyWeights all{1000, 1000, 1000, 1000, 1000};
    // The limit L is TakePerc percent of hillSize - 1, so hill size 11 gives a base of 10. Rule 1
    // sets to 0 the weight of every strategy with more than L residents. Rule 2 keeps only Paper
    // when there are fewer than L papers: at 50 percent L is 5, and 4 papers trigger it. In the
    // labels row the bare "Pap" is enough to count as a paper, since 1 exceeds 0.
    const std::vector<Row> rows = {
        {"off", 0, 0, 11, {{"Paper 3", 10}}, all},
        {"3 is off too", 3, 0, 11, {{"Paper 3", 10}}, all},
        // L = 10 * 20 / 100 = 2: three papers exceed it, two scanners do not.
        {"rule 1", 1, 20, 11, {{"Paper 3", 3}, {"Scanner 4", 2}, {"Stone 9", 5}}, {1000, 0, 1000, 1000, 0}},
        // TakePerc 0 with every strategy present: all weights 0.
        {"rule 1, all present", 1, 0, 11,
         {{"Pure 1", 1}, {"Paper 1", 1}, {"Scanner 1", 1}, {"Fragment 1", 1}, {"Stone 1", 1}}, {0, 0, 0, 0, 0}},
        // Soup labels and lower-case words count for nothing.
        {"rule 1, labels", 1, 0, 11, {{"soup 12", 4}, {"paper 1", 3}, {"Pap", 1}}, {1000, 0, 1000, 1000, 1000}},
        // L = 5 with 5 papers: not below, all stay.
        {"rule 2, enough papers", 2, 50, 11, {{"Paper 3", 5}, {"Stone 2", 5}}, all},
        {"rule 2, too few papers", 2, 50, 11, {{"Paper 3", 4}, {"Stone 2", 6}}, {0, 1000, 0, 0, 0}},
    };
    for (const Row& r : rows) {
        // applyTakeOver changes the weights in place, so each row needs a fresh copy.
        StrategyWeights w = all;
        applyTakeOver(w, r.takeOver, r.takePerc, r.hillSize, origins(r.residents));
        EXPECT_EQ(w, r.expected) << r.what;
    }
}

TEST(ConstructStrategyChoice, WeightedDrawFollowsTheWeights) {
    RandomSource random(9);
    const StrategyWeights weights{1, 0, 2, 3, 4};
    std::array<int, 5> counts{};
    const int n = 20000;
    for (int i = 0; i < n; ++i) counts[static_cast<std::size_t>(drawWeightedStrategy(random, weights))]++;
    EXPECT_EQ(counts[1], 0);
    for (int s : {0, 2, 3, 4}) {
        // The weights add up to 10, so weight 1 should come up about 2000 times in 20000 draws and
        // weight 4 about 8000 times. The 8 percent margin allows 160 either way on the smallest.
        const double expected = n * weights[static_cast<std::size_t>(s)] / 10.0;
        EXPECT_NEAR(counts[static_cast<std::size_t>(s)], expected, 0.08 * expected) << s;
    }
    for (int i = 0; i < 200; ++i) {
        // With no weight left the draw falls back to Pure. Take-over rule 1 can bring this about
        // when every strategy is over the limit.
        EXPECT_EQ(drawWeightedStrategy(random, {0, 0, 0, 0, 0}), strategyPure);
        EXPECT_EQ(drawWeightedStrategy(random, {0, 1000, 0, 0, 0}), strategyPaper);
        EXPECT_EQ(drawWeightedStrategy(random, {0, 0, 0, 0, 7}), strategyStone);
    }
}

TEST(ConstructStrategyChoice, HintModesFixOrDrawTheStrategy) {
    RandomSource random(10);
    StrategyWeights w{1000, 1000, 1000, 1000, 1000};
    // These modes are returned unchanged as the strategy code, which is why the optimizer's code
    // is 9 too.
    for (int mode : {0, 1, 2, 3, 4, 9}) EXPECT_EQ(chooseStrategy(random, mode, w, 0, 0, 10, {}), mode);
    int paper = 0;
    for (int i = 0; i < 4000; ++i) {
        const int s = chooseStrategy(random, 8, w, 0, 0, 10, {});
        ASSERT_TRUE(s == strategyPaper || s == strategyScanner);
        if (s == strategyPaper) ++paper;
    }
    // Mode 8 picks paper or scanner with even odds, so about half of the 4000 draws are papers.
    EXPECT_NEAR(paper, 2000, 200);
    // Mode 7 applies the take-over rule to the weights it is given, and they stay changed.
    StrategyWeights seven{1000, 1000, 1000, 1000, 1000};
    for (int i = 0; i < 100; ++i) {
        // Hill size 3 and 100 percent give L = 2. There are no papers among the two residents, so
        // rule 2 leaves Paper as the only choice on every call.
        EXPECT_EQ(chooseStrategy(random, 7, seven, 2, 100, 3, {"Stone 1", "Stone 2"}), strategyPaper);
    }
    EXPECT_EQ(seven, (StrategyWeights{0, 1000, 0, 0, 0}));
}

TEST(ConstructStrategyChoice, OriginWordsAndPrefixes) {
    // The trailing space lets the species number follow directly, as in "Pure 41".
    EXPECT_EQ(originWord(0), "Pure ");
    EXPECT_EQ(originWord(1), "Paper ");
    EXPECT_EQ(originWord(2), "Scanner ");
    EXPECT_EQ(originWord(3), "Fragment ");
    EXPECT_EQ(originWord(4), "Stone ");
    // The optimizer has no word, which is why its candidates end up with an empty origin.
    EXPECT_EQ(originWord(9), "");
    EXPECT_EQ(originPrefix(3), "Fra");
}

// Member order matters: evolver is constructed with console, and hill refers to the evolver's own
// hill, so residents a test puts there are the ones the strategy choice sees.
struct ConstructCandidateBuilder : ::testing::Test {
    ScriptedConsole console;
    Evolver evolver{console, 1234};
    Hill& hill = evolver.hill;

    // Can be called again within a test: it replaces the candidate, so instructions, origin and
    // generation from an earlier round do not carry over.
    void configure(int evoLen, int hintMode) {
        Settings& s = evolver.settings;
        s.evoLen = evoLen;
        s.coreSize = 800;
        s.hillSize = 5;
        // The hill holds its own size besides the setting, and the two are kept equal here.
        hill.size = s.hillSize;
        s.hintMode = hintMode;
        s.mutation = 0;
        s.splWeight = s.movWeight = s.addWeight = s.sneWeight = s.seqWeight = 1;
        s.djnWeight = s.jmnWeight = s.jmzWeight = s.jmpWeight = 1;
        evolver.candidate = Warrior(evoLen);
        // Computed after the length, core size and weights are set, as it reads the settings.
        evolver.ranges = makeFieldRanges(s);
        evolver.construction.stepSize = 267;
        // This number appears in the expected labels, such as "Paper 41".
        evolver.run.speciesNumber = 41;
    }

    // The cycle's strategy, then the recipe on a candidate the soup did not supply; returns the
    // lines the recipe wrote.
    int build() {
        evolver.construction.strategy = chooseCycleStrategy(evolver);
        return buildCandidate(evolver, false);
    }
};

TEST_F(ConstructCandidateBuilder, BuiltCandidateIsLabelledAndFilled) {
    const char* labels[] = {"Pure 41", "Paper 41", "Scanner 41", "Fragment 41", "Stone 41"};
    for (int mode = 0; mode <= 4; ++mode) {
        configure(30, mode);
        for (int i = 0; i < 50; ++i) {
            // A stale label and generation, put there to show that a build overwrites both.
            evolver.candidate.origin = "soup 3";
            evolver.candidate.generation = 7;
            const int built = build();
            EXPECT_EQ(evolver.construction.strategy, mode);
            EXPECT_EQ(evolver.candidate.origin, labels[mode]);
            EXPECT_EQ(evolver.candidate.generation, 0);
            ASSERT_GE(built, 1);
            // The recipe may stop short of the full length; all positions after the last one it
            // wrote must hold the filler.
            for (int p = built + 1; p <= 30; ++p) EXPECT_EQ(evolver.candidate.at(p), fillerInstruction);
            for (const Instruction& in : evolver.candidate.instructions) ASSERT_GE(in.opcode, 1);
        }
    }
}

TEST_F(ConstructCandidateBuilder, PureCandidateOfLengthTwoIsOneOrTwoDatsThenFiller) {
    configure(2, 0);
    int one = 0, two = 0;
    for (int i = 0; i < 2000; ++i) {
        const int built = build();
        ASSERT_EQ(evolver.candidate.at(1).opcode, 10);
        if (built == 1) {
            ++one;
            EXPECT_EQ(evolver.candidate.at(2), fillerInstruction);
        } else {
            ++two;
            ASSERT_EQ(built, 2);
            EXPECT_EQ(evolver.candidate.at(2).opcode, 10);
        }
    }
    // One dat or two are equally likely, so each should come near 1000 of the 2000 builds.
    EXPECT_NEAR(one, 1000, 120);
    EXPECT_NEAR(two, 1000, 120);
}

TEST_F(ConstructCandidateBuilder, OptimizerModeBuildsNothingAndSetsOnlyTheLastPosition) {
    configure(10, 9);
    const Instruction marker{3, 2, 5, 2, 5};
    for (Instruction& in : evolver.candidate.instructions) in = marker;
    // The return value counts lines written by a recipe, so it is 0 here although the last
    // position is set to the filler.
    EXPECT_EQ(build(), 0);
    EXPECT_EQ(evolver.construction.strategy, strategyOptimizer);
    for (int p = 1; p < 10; ++p) EXPECT_EQ(evolver.candidate.at(p), marker);
    EXPECT_EQ(evolver.candidate.at(10), fillerInstruction);
    EXPECT_EQ(evolver.candidate.origin, "");
    EXPECT_EQ(evolver.candidate.generation, 0);
}

TEST_F(ConstructCandidateBuilder, HintModeSevenUsesTheResidentsOfTheHillButNotItsLastPlace) {
    configure(20, 7);
    evolver.settings.takeOver = 1;
    // At 0 percent a single resident is already over the limit, so the four strategies in places 1
    // to 4 all lose their weight. Were place 5 counted, Paper would lose its weight as well and
    // the draw would fall back to Pure.
    evolver.settings.takePerc = 0;
    hill.place(1).origin = "Pure 1";
    hill.place(2).origin = "Scanner 2";
    hill.place(3).origin = "Fragment 2";
    hill.place(4).origin = "Stone 2";
    hill.place(5).origin = "Paper 9";  // the candidate's own place: not counted
    for (int i = 0; i < 100; ++i) {
        build();
        EXPECT_EQ(evolver.construction.strategy, strategyPaper);
        EXPECT_EQ(evolver.candidate.origin, "Paper 41");
    }
    // The choice narrows the weights held in the settings themselves, so they stay narrowed from
    // one cycle to the next.
    EXPECT_EQ(evolver.settings.strategyWeights, (StrategyWeights{0, 1000, 0, 0, 0}));
}

TEST_F(ConstructCandidateBuilder, ACandidateTheSoupSuppliedIsLeftAsItIsButInOptimizerMode) {
    const Instruction marker{3, 2, 5, 2, 5};
    for (const int mode : {1, 9}) {
        configure(6, mode);
        for (Instruction& in : evolver.candidate.instructions) in = marker;
        evolver.candidate.origin = "soup 3";
        evolver.candidate.generation = 4;
        evolver.construction.strategy = chooseCycleStrategy(evolver);
        // Copied after the strategy choice, so that only draws made by buildCandidate could set
        // the two generators apart.
        const RandomSource before = evolver.random;
        EXPECT_EQ(buildCandidate(evolver, true), 0) << mode;
        // No draw is taken, no label given; optimizer mode alone sets the last position.
        RandomSource untouched = before;
        // Equal next values show that both generators stand at the same point of the sequence.
        EXPECT_EQ(evolver.random.uniform(), untouched.uniform()) << mode;
        for (int p = 1; p <= 5; ++p) EXPECT_EQ(evolver.candidate.at(p), marker) << mode;
        EXPECT_EQ(evolver.candidate.at(6), mode == 9 ? fillerInstruction : marker) << mode;
        EXPECT_EQ(evolver.candidate.origin, "soup 3") << mode;
        EXPECT_EQ(evolver.candidate.generation, 4) << mode;
    }
    // Without the soup's candidate the recipe builds.
    configure(6, 1);
    // The counterpart to the loop: the same mode 1 without a supplied candidate does run the
    // recipe and set the label.
    build();
    EXPECT_EQ(evolver.candidate.origin, "Paper 41");
}

TEST_F(ConstructCandidateBuilder, StepSizeOfTheRunIsDrawnFromItsCoreSize) {
    configure(20, 1);
    for (int i = 0; i < 20; ++i) {
        drawStepSize(evolver);
        // For core size 800 either value may be drawn, so each pass accepts both.
        EXPECT_TRUE(evolver.construction.stepSize == 267 || evolver.construction.stepSize == 160);
    }
}

}  // namespace
