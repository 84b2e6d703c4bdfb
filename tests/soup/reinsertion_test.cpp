// Tests of re-insertion: each mode takes its source (a random unfrozen slot, the best unfrozen slot,
// the bench climb, topscore.red, a species file) and its fallback when the source is missing.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "hill/hill_store.h"
#include "platform/files.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "soup/reinsertion.h"
#include "soup_harness.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

using testing::soupSettings;

std::vector<std::string> warriorFile(const std::string& origin, const std::string& bench, std::int32_t aValue) {
    std::vector<std::string> lines = {";redcode-94nop", ";name x", ";origin " + origin};
    if (!bench.empty()) lines.push_back(";benchscore " + bench);
    lines.push_back("mov.i  $ " + std::to_string(aValue) + " ,$ 1");
    lines.push_back("end");
    return lines;
}

// A hill of five slots w1.red to w5.red (their first A-value is the slot number), one frozen slot,
// bench scores 10, 30, 20, 50, 0; a soup of ten cells, evoLen 2.
struct ReinsertionFixture {
    TempDir dir;
    Settings settings = soupSettings(10, 2, 2);
    Soup soup = createSoup(settings);
    Hill hill;
    RandomSource random{2};
    ScriptedConsole console;

    ReinsertionFixture() {
        settings.reInsMode = 1;
        settings.reInsChance = 0.5f;
        settings.hillSize = 5;
        settings.hillFreeze = 1;
        const float scores[] = {10, 30, 20, 50, 0};
        for (int slot = 1; slot <= 5; ++slot) {
            const std::string name = "w" + std::to_string(slot) + ".red";
            hill.place(slot).fileName = name;
            hill.place(slot).benchScore = scores[slot - 1];
            writeLines(dir.file(name), warriorFile("Paper " + std::to_string(slot), "", slot));
        }
    }
    ReinsertionContext context(float topScore = 0.0f, std::int32_t speciesNumber = 0) {
        return ReinsertionContext{settings, soup, hill, random, console, dir.str(), topScore, speciesNumber};
    }
    // Runs once with the given draws; the A-value of the cell's first line tells the source.
    void run(std::vector<double> draws, float topScore = 0.0f, std::int32_t speciesNumber = 0) {
        ReinsertionContext c = context(topScore, speciesNumber);
        random.script(std::move(draws));
        reinsertWarrior(c);
    }
};

TEST(Reinsertion, ModesOneToThreeTakeTheirHillSlot) {
    struct Case {
        std::int32_t mode;
        std::int32_t enableBench;
        std::vector<double> draws;  // chance, cell, slot, then the climb's draws
        std::int32_t slot;
    };
    const std::vector<Case> cases = {
        {1, 0, {0.1, 0.0, 0.0}, 2},             // slot 2 + floor(u * 3): unfrozen, never the last
        {1, 0, {0.1, 0.0, 0.99}, 4},
        {2, 0, {0.1, 0.0, 0.99}, 2},            // the best unfrozen slot
        {3, 1, {0.1, 0.0, 0.66, 0.1, 0.9}, 2},  // drawn 3; 30 taken, 20 not better (no draw), 50 not taken
        {3, 1, {0.1, 0.0, 0.0, 0.9, 0.9, 0.1}, 4},  // 30 and 20 not taken, 50 taken
        {3, 1, {0.1, 0.0, 0.66, 0.9, 0.9, 0.9}, 3},  // none taken: the drawn slot stays
        {3, 0, {0.1, 0.0, 0.0}, 2},             // without enableBench, as mode 1
        {4, 0, {0.1, 0.0, 0.0}, 2},
        {5, 0, {0.1, 0.0, 0.0}, 2},             // without hillSave, as mode 1
    };
    for (const Case& c : cases) {
        ReinsertionFixture f;
        f.settings.reInsMode = c.mode;
        f.settings.enableBench = c.enableBench;
        f.run(c.draws);
        EXPECT_EQ(f.random.scriptLeft(), 0u) << "mode " << c.mode;
        ASSERT_TRUE(isOccupied(f.soup, 1)) << "mode " << c.mode;
        EXPECT_EQ(f.soup.cell(1).at(1).aValue, c.slot) << "mode " << c.mode;
        EXPECT_EQ(f.soup.cell(1).origin, "Paper " + std::to_string(c.slot));
        EXPECT_EQ(f.console.lines(),
                  std::vector<std::string>{"Copying w" + std::to_string(c.slot) + ".red to soup position 1"});
    }
}

TEST(Reinsertion, NothingHappensWithoutModeMutationOrChance) {
    for (const auto& [mode, mutation, chance] : std::vector<std::tuple<int, int, double>>{
             {0, 1, 0.0}, {1, 0, 0.0}, {-1, 1, 0.0}, {1, 1, 0.5}}) {
        ReinsertionFixture f;
        f.settings.reInsMode = mode;
        f.settings.mutation = mutation;
        f.run({chance, 0.0, 0.0});
        EXPECT_FALSE(isOccupied(f.soup, 1));
        EXPECT_TRUE(f.console.lines().empty());
        // No draw at all unless mode and mutation allow one.
        EXPECT_EQ(f.random.scriptLeft(), (mode > 0 && mutation != 0) ? 2u : 3u);
    }
}

TEST(Reinsertion, TopScoreWarriorAndItsMissingFile) {
    ReinsertionFixture f;
    f.settings.reInsMode = 4;
    f.settings.enableBench = 1;
    writeLines(f.dir.file("topscore.red"), warriorFile("Stone 9", "80.00 (x)", 99));
    f.run({0.1, 0.95, 0.0});
    EXPECT_EQ(f.soup.cell(10).at(1).aValue, 99);
    EXPECT_EQ(f.console.lines(), std::vector<std::string>{"Copying topscore.red to soup position 10"});

    deleteFile(f.dir.file("topscore.red"));
    f.run({0.1, 0.95, 0.0});
    EXPECT_FALSE(isOccupied(f.soup, 10));
    EXPECT_EQ(f.soup.cell(10).origin, "???");
}

TEST(Reinsertion, AMissingHillFileEmptiesTheCell) {
    ReinsertionFixture f;
    f.soup.cell(1).at(1).opcode = 1;
    deleteFile(f.dir.file("w2.red"));
    f.run({0.1, 0.0, 0.0});
    EXPECT_FALSE(isOccupied(f.soup, 1));
    EXPECT_EQ(f.console.lines(), std::vector<std::string>{"Copying w2.red to soup position 1"});
}

TEST(Reinsertion, SpeciesFilesByStrategyWeightAndBenchValue) {
    ReinsertionFixture f;
    f.settings.reInsMode = 5;
    f.settings.hillSave = 1;
    f.settings.riTopPerc = 50;
    f.settings.strategyWeights[1] = 0;  // paper excluded
    ASSERT_TRUE(makeDirectory(f.dir.file("species")));
    // An empty species directory copies nothing and prints nothing.
    f.run({0.1, 0.0, 0.0});
    EXPECT_FALSE(isOccupied(f.soup, 1));
    EXPECT_TRUE(f.console.lines().empty());

    writeLines(f.dir.file("species/a.red"), warriorFile("Paper 4", "90.00 (x)", 41));   // weight 0
    writeLines(f.dir.file("species/b.red"), warriorFile("Stone 5", "49.90 (x)", 42));   // below 50
    writeLines(f.dir.file("species/c.red"), warriorFile("Scanner 6", "(none)", 43));    // 0 + 0.001 < 50
    writeLines(f.dir.file("species/notes.txt"), warriorFile("Pure 1", "", 44));        // not *.red
    // With one try per species number plus one, all fail: nothing copied.
    f.run({0.1, 0.0, 0.0}, 100.0f, 40);
    EXPECT_FALSE(isOccupied(f.soup, 1));
    EXPECT_TRUE(f.console.lines().empty());

    // A file without a bench line counts as topScore; a bench value at the limit passes.
    writeLines(f.dir.file("species/d.red"), warriorFile("Fragment 7", "", 45));
    writeLines(f.dir.file("species/e.red"), warriorFile("Stone 8", "50.00 (x)", 46));
    std::set<std::string> copied;
    for (int run = 0; run < 20; ++run) {
        f.run({0.1, 0.0, 0.0}, 100.0f, 40);
        ASSERT_EQ(f.console.lines().size(), static_cast<std::size_t>(run + 1));
        copied.insert(f.console.lines().back());
        const std::int32_t aValue = f.soup.cell(1).at(1).aValue;
        EXPECT_EQ(f.console.lines().back(), std::string("Copying species/") + (aValue == 45 ? "d" : "e") +
                                                ".red to soup position 1");
    }
    EXPECT_EQ(copied, (std::set<std::string>{"Copying species/d.red to soup position 1",
                                             "Copying species/e.red to soup position 1"}));
}

TEST(Reinsertion, ASpeciesFileNamedJustDotRedIsDrawnLikeAnyOther) {
    ReinsertionFixture f;
    f.settings.reInsMode = 5;
    f.settings.hillSave = 1;
    ASSERT_TRUE(makeDirectory(f.dir.file("species")));
    writeLines(f.dir.file("species/.red"), warriorFile("Fragment 7", "", 45));
    f.run({0.1, 0.0, 0.0}, 100.0f, 0);
    EXPECT_EQ(f.console.lines(), std::vector<std::string>{"Copying species/.red to soup position 1"});
    ASSERT_TRUE(isOccupied(f.soup, 1));
    EXPECT_EQ(f.soup.cell(1).at(1).aValue, 45);
}

}  // namespace
}  // namespace tessaro
