// Tests of soup battles and the soup step: the battle files and command, parent and target by the
// margin of wins, random warriors for empty cells, the candidate as the working copy, and the step's
// answer with the battles it fought.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/scripted_runner.h"
#include "support/temp_dir.h"
#include "soup/cell_file.h"
#include "soup/soup_battle.h"
#include "soup_harness.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

using testsupport::ScriptedRunner;
using testing::line;
using testing::putCell;
using testing::soupSettings;

// A ring of five cells reaching one cell either way, evoLen 2; cells 1 and 2 occupied.
struct BattleFixture {
    TempDir dir;
    Settings settings = soupSettings(5, 1, 2);
    Soup soup = createSoup(settings);
    Warrior candidate{2};
    RandomSource random{4};
    BattleCommand command{"tessaro-mars -s 80 -c 800 -l 2 -d 2 -b -k -r 20", 20};

    BattleFixture() {
        putCell(soup, 1, {line(1, 1, 0, 7, 0), line(2, 1, 0, 1, 1)}, "Paper 3", 4);
        putCell(soup, 2, {line(9, 1, -1, 1, 0), line(10, 1, 0, 1, 0)}, "Stone 8", 10);
    }
    SoupBattleContext context(BattleRunner& runner) {
        return SoupBattleContext{settings, soup, candidate, random, runner, command, dir.str()};
    }
    // Draws that pick cell 1 and then its right neighbour, cell 2.
    void pickOneAndTwo() { random.script({0.0, 0.1, 0.0}); }
};

TEST(SoupBattle, TheFirstCellKeepsItsPlaceWhenItsMarginReachesSoupWins) {
    BattleFixture f;
    const Warrior a = f.soup.cell(1);
    const std::string aFile = cellFileText(f.soup.cell(1), 2);
    const std::string bFile = cellFileText(f.soup.cell(2), 2);
    ScriptedRunner runner(RunOutput{"5 10", {}});  // 5 wins, 10 ties, 5 losses of 20
    runner.keepFilesIn(f.dir);
    SoupBattleContext context = f.context(runner);
    f.pickOneAndTwo();
    soupBattle(context);
    ASSERT_EQ(runner.seen.size(), 1u);
    const std::vector<std::string>& arguments = runner.seen[0];
    EXPECT_EQ(std::vector<std::string>(arguments.end() - 4, arguments.end()),
              (std::vector<std::string>{"-p", "80", "soupwar1.red", "soupwar2.red"}));
    EXPECT_EQ(runner.firstFiles[0], aFile);
    EXPECT_EQ(runner.secondFiles[0], bFile);
    EXPECT_EQ(readFileBytes(f.dir.file("soupwar1.red")), aFile);  // left in place
    // a is the parent: b holds a's origin and a's generation plus one, a is unchanged.
    EXPECT_EQ(f.soup.cell(1).instructions, a.instructions);
    EXPECT_EQ(f.soup.cell(1).generation, 4);
    EXPECT_EQ(f.soup.cell(2).origin, "Paper 3");
    EXPECT_EQ(f.soup.cell(2).generation, 5);
    EXPECT_EQ(f.soup.cell(2).at(1), a.at(1));  // every rate is 0: the copy is exact
    EXPECT_EQ(f.soup.cell(2).at(2), a.at(2));
}

TEST(SoupBattle, TheSecondCellBecomesTheParentWhenTheFirstFallsShort) {
    for (const char* answer : {"5 10", ""}) {  // a margin of 0 with soupWins 1; a fight that yields nothing
        BattleFixture f;
        f.settings.soupWins = 1;
        const Warrior b = f.soup.cell(2);
        ScriptedRunner runner(RunOutput{answer, {}});
        runner.keepFilesIn(f.dir);
        SoupBattleContext context = f.context(runner);
        f.pickOneAndTwo();
        soupBattle(context);
        EXPECT_EQ(f.soup.cell(1).origin, "Stone 8") << answer;
        EXPECT_EQ(f.soup.cell(1).generation, 11) << answer;
        EXPECT_EQ(f.soup.cell(1).at(1), b.at(1)) << answer;
        EXPECT_EQ(f.soup.cell(2).generation, 10) << answer;
    }
}

TEST(SoupBattle, EmptyCellsGetARandomWarriorBeforeTheyFight) {
    BattleFixture f;
    ScriptedRunner runner(RunOutput{"0 0", {}});  // a loses every round: b is the parent
    runner.keepFilesIn(f.dir);
    SoupBattleContext context = f.context(runner);
    f.random.script({0.8, 0.1, 0.0});  // cell 5 and its right neighbour, cell 1 (wrapped)
    soupBattle(context);
    EXPECT_NE(runner.firstFiles[0].find(";origin Random 5\r\n"), std::string::npos);
    EXPECT_NE(runner.secondFiles[0].find(";origin Paper 3\r\n"), std::string::npos);
    EXPECT_EQ(f.soup.cell(5).origin, "Paper 3");

    f.random.script({0.4, 0.1, 0.0});  // cells 3 and 4, both empty
    soupBattle(context);
    EXPECT_NE(runner.firstFiles[1].find(";origin Random 3\r\n"), std::string::npos);
    EXPECT_NE(runner.secondFiles[1].find(";origin Random 4\r\n"), std::string::npos);
    EXPECT_TRUE(isOccupied(f.soup, 3));
    EXPECT_EQ(f.soup.cell(3).origin, "Random 4");
    EXPECT_EQ(f.soup.cell(3).generation, 1);
    EXPECT_EQ(runner.seen.size(), 2u);
}

TEST(SoupBattle, ACellPickedAsItsOwnNeighbourInTheGridIsReplacedByItsMutatedCopy) {
    BattleFixture f;
    f.settings.topology = 0;
    f.soup = createSoup(f.settings);
    putCell(f.soup, 3, {line(1, 1, 0, 7, 0), line(2, 1, 0, 1, 1)}, "Pure 1", 2);
    ScriptedRunner runner(RunOutput{"0 20", {}});
    runner.keepFilesIn(f.dir);
    SoupBattleContext context = f.context(runner);
    f.random.script({0.5, 0.5, 0.5});  // cell 3, dx 0, dy 0
    soupBattle(context);
    EXPECT_EQ(runner.firstFiles[0], runner.secondFiles[0]);
    EXPECT_EQ(f.soup.cell(3).generation, 3);
    EXPECT_EQ(f.soup.cell(3).origin, "Pure 1");
}

TEST(SoupBattle, TheCandidateIsLeftHoldingTheParentsMutatedCopy) {
    BattleFixture f;
    f.candidate.at(1) = line(58, 1, 1, 1, 1);
    f.candidate.origin = "x";
    ScriptedRunner runner(RunOutput{"0 0", {}});  // b, cell 2, is the parent
    runner.keepFilesIn(f.dir);
    SoupBattleContext context = f.context(runner);
    f.pickOneAndTwo();
    soupBattle(context);
    EXPECT_EQ(f.candidate.length(), 2);
    EXPECT_EQ(f.candidate.at(1), line(9, 1, -1, 1, 0));
    EXPECT_EQ(f.candidate.at(2), line(10, 1, 0, 1, 0));
    EXPECT_EQ(f.candidate.origin, "Stone 8");
    EXPECT_EQ(f.candidate.generation, 11);
    EXPECT_EQ(f.soup.cell(1).instructions, f.candidate.instructions);
    EXPECT_EQ(f.soup.cell(1).origin, "Stone 8");
    EXPECT_EQ(f.soup.cell(1).generation, 11);
}

TEST(SoupStep, OffersAMutatedCellWithoutChangingItAndRunsItsBattles) {
    BattleFixture f;
    f.settings.soupIter = 0;
    f.settings.minChanges = 0;
    ScriptedRunner runner(RunOutput{"1 0", {}});
    runner.keepFilesIn(f.dir);
    SoupBattleContext context = f.context(runner);
    const Warrior before = f.soup.cell(2);
    f.random.script({0.3});  // cell 2
    const SoupStepResult offered = soupStep(context);
    EXPECT_TRUE(offered.candidateReady);
    EXPECT_EQ(offered.battles, 0);
    EXPECT_TRUE(runner.seen.empty());
    EXPECT_EQ(f.candidate.origin, "Stone 8");
    EXPECT_EQ(f.candidate.generation, 11);
    EXPECT_EQ(f.soup.cell(2).generation, before.generation);
    EXPECT_EQ(f.soup.cell(2).instructions, before.instructions);

    f.settings.minChanges = -5;
    f.random.script({0.5});  // cell 3 is empty: no candidate, whatever minChanges
    EXPECT_FALSE(soupStep(context).candidateReady);

    f.settings.minChanges = 1;  // every rate 0: the pass changes nothing
    f.random.script({0.0});
    EXPECT_FALSE(soupStep(context).candidateReady);

    f.settings.soupIter = 3;
    EXPECT_EQ(soupStep(context).battles, 3);
    EXPECT_EQ(runner.seen.size(), 3u);
}

}  // namespace
}  // namespace tessaro
