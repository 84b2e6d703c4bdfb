// Tests of the soup stages of the run: the soup created from the start-up settings, the soup step
// counting its battles in the hill cycle's evolution cycles, and seeding only after a surviving newcomer.
#include <gtest/gtest.h>

#include "app/cycle_stages.h"
#include "app/evolver.h"
#include "platform/scripted_console.h"
#include "soup/soup_harness.h"
#include "support/scripted_runner.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

// Member order matters: evolver is constructed from console and dir, so both have to be declared
// before it. The tests call the stages directly, without startUp, so the constructor fills in by
// hand what those stages read.
struct StagesFixture {
    TempDir dir;
    ScriptedConsole console;
    Evolver evolver{console, 8, dir.str()};

    StagesFixture() {
        evolver.settings = testing::soupSettings(12, 3, 4);
        // Differs from the 4 instructions the creation test expects in a cell, so a soup that took
        // its room from maxLength would show up there.
        evolver.settings.maxLength = 9;
        evolver.candidate = Warrior(4);
        // Each battle gets the same scripted result, and the runner counts its runs.
        evolver.runner = std::make_unique<testsupport::ScriptedRunner>(RunOutput{"3 1", {}});
        evolver.commands.soupCommand = BattleCommand{"tessaro-mars -r 20", 20};
    }
};

TEST(SoupStages, CreationTakesSizeLayoutAndRoomFromTheSettings) {
    StagesFixture f;
    soupCreationStage(f.evolver);
    ASSERT_EQ(f.evolver.soup.size(), 12);
    EXPECT_EQ(f.evolver.soup.topology, 3);
    EXPECT_EQ(f.evolver.soup.rowWidth, 3);
    EXPECT_EQ(f.evolver.soup.cell(12).instructions.size(), 4u);
}

TEST(SoupStages, SoupStageReturnsTheBattlesOfItsStep) {
    StagesFixture f;
    soupCreationStage(f.evolver);
    f.evolver.settings.mutation = 1;
    f.evolver.settings.mutSelect = 2.0f;  // the step always runs
    f.evolver.settings.soupIter = 7;
    // A start value other than 0 reveals both a reset and an addition: adding the 7 battles would
    // give 9.
    f.evolver.run.evolutionCycles = 2;
    const SoupStepResult result = soupStage(f.evolver);
    EXPECT_EQ(result.battles, 7);
    // The cast holds only while the runner is still the one the fixture installed; a test that
    // swaps it must not use this line.
    EXPECT_EQ(static_cast<testsupport::ScriptedRunner&>(*f.evolver.runner).runs(), 7u);
    // The stage leaves the count to the cycle that adds its battles.
    EXPECT_EQ(f.evolver.run.evolutionCycles, 2);
}

TEST(SoupStages, SoupStageDrawsOnlyWhenMutationIsOnAndStepsOnlyBelowMutSelect) {
    // One case: draws is the number of random values the stage may take, with -1 for not checked.
    // Mutation off takes none; a mutSelect of 0 takes one and no step follows; a mutSelect of 2
    // leads to a step of soupIter = 3 battles.
    struct Row {
        std::int32_t mutation;
        float mutSelect;
        int draws;
        std::int32_t battles;
    };
    const Row rows[] = {{0, 2.0f, 0, 0}, {1, 0.0f, 1, 0}, {1, 2.0f, -1, 3}};
    for (const Row& row : rows) {
        StagesFixture f;
        soupCreationStage(f.evolver);
        f.evolver.settings.mutation = row.mutation;
        f.evolver.settings.mutSelect = row.mutSelect;
        f.evolver.settings.soupIter = 3;
        // Seeded after the creation stage, so that nothing creation may have drawn enters the
        // count.
        f.evolver.random = RandomSource(55);
        const SoupStepResult result = soupStage(f.evolver);
        EXPECT_EQ(result.battles, row.battles) << row.mutation << " " << row.mutSelect;
        if (row.draws < 0) continue;  // a step takes many draws
        EXPECT_FALSE(result.candidateReady);
        // A second source with the same seed is advanced by the expected number of draws. If the
        // next values agree, the stage took just that many.
        RandomSource expected(55);
        for (int i = 0; i < row.draws; ++i) expected.uniform();
        EXPECT_EQ(f.evolver.random.uniform(), expected.uniform()) << row.mutation << " " << row.mutSelect;
    }
}

TEST(SoupStages, SoupStageOffersNothingWithoutACreatedSoup) {
    // The stage draws before it looks at the soup.
    StagesFixture f;
    f.evolver.settings.mutation = 1;
    f.evolver.settings.mutSelect = 2.0f;
    f.evolver.random = RandomSource(55);
    const SoupStepResult result = soupStage(f.evolver);
    EXPECT_FALSE(result.candidateReady);
    EXPECT_EQ(result.battles, 0);
    RandomSource expected(55);
    // Stands for the stage's own draw; without it the two sources would be one value apart.
    expected.uniform();
    EXPECT_EQ(f.evolver.random.uniform(), expected.uniform());
}

TEST(SoupStages, SeedingOnlyAfterASurvivingNewcomer) {
    StagesFixture f;
    soupCreationStage(f.evolver);
    f.evolver.candidate.at(1) = Instruction{9, 1, -1, 1, 0};
    f.evolver.candidate.origin = "Paper 3";
    soupSeedingStage(f.evolver, false);
    // Cells are numbered from 1. All 12 being free also proves that creation left the soup empty,
    // so the later count owes nothing to it.
    for (std::int32_t n = 1; n <= 12; ++n) ASSERT_FALSE(isOccupied(f.evolver.soup, n));
    soupSeedingStage(f.evolver, true);
    // Which cell receives the newcomer is left open; the test asks only that exactly one is filled
    // and that it carries the candidate's origin.
    int seeded = 0;
    for (std::int32_t n = 1; n <= 12; ++n) {
        if (!isOccupied(f.evolver.soup, n)) continue;
        ++seeded;
        EXPECT_EQ(f.evolver.soup.cell(n).origin, "Paper 3");
    }
    EXPECT_EQ(seeded, 1);
}

}  // namespace
}  // namespace tessaro
