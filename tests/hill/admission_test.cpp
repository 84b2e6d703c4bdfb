// Tests of the opponent draw, the admission rule, replacement of the bottom place, the round robin,
// ranking and the newcomer's record.
#include "hill/admission.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "battle/battle_runner.h"
#include "platform/random_source.h"
#include "platform/scripted_console.h"
#include "support/scripted_runner.h"
#include "working_directory.h"

namespace tessaro {
namespace {

// A stand-in simulator: the result of each pair is fixed by the two file names.
using testsupport::ScriptedRunner;
using testing::printed;
using testsupport::readBytes;
using testing::WorkingDirectory;
using testing::writeFile;

// On a hill of five, a count of 3 or 5 draws among that many top places, while the counts below 2
// and above the hill size tried here fall back to place 1.
TEST(ChooseOpponent, TopPlacesOrPlaceOne) {
    RandomSource random(11);
    for (const int koth : {-1, 0, 1, 6, 7}) {
        for (int i = 0; i < 50; ++i) EXPECT_EQ(chooseOpponent(koth, 5, random), 1) << koth;
    }
    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) ++counts[chooseOpponent(3, 5, random)];
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [place, count] : counts) {
        EXPECT_GE(place, 1);
        EXPECT_LE(place, 3);
        // An even draw gives each place about 1000 of the 3000, with a standard deviation near 26,
        // so a floor of 850 leaves ample room for chance but still catches a lopsided draw.
        EXPECT_GT(count, 850);
    }
    // A count equal to the hill size is still a draw over the whole hill; the fallback to place 1
    // starts only above it, as with 6 in the first loop.
    counts.clear();
    for (int i = 0; i < 200; ++i) ++counts[chooseOpponent(5, 5, random)];
    EXPECT_EQ(counts.size(), 5u);
}

// Admission needs wins above the threshold and wins minus losses above the advance, and equality
// fails either one.
TEST(IsAdmitted, StrictComparisons) {
    struct Case {
        BattleResult result;
        int threshold;
        int advance;
        bool admitted;
    };
    // Results read wins, ties, losses. With threshold 10 and advance 7, 11 wins and 4 losses lead
    // by exactly 7 and are refused, while 3 losses make the lead 8 and pass. In the last row both
    // limits are negative, so even a winless result gets in: 0 is above -1, and 0 - 50 is above
    // -100.
    const Case cases[] = {
        {{1, 49, 0}, 0, 0, true},  {{5, 40, 5}, 0, 0, false}, {{0, 50, 0}, 0, 0, false},
        {{10, 0, 4}, 10, 0, false}, {{11, 0, 4}, 10, 0, true}, {{11, 0, 4}, 10, 7, false},
        {{11, 0, 3}, 10, 7, true}, {{3, 0, 1}, -1, -5, true}, {{0, 0, 50}, -1, -100, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAdmitted(c.result, c.threshold, c.advance), c.admitted)
            << c.result.wins << ' ' << c.result.losses << ' ' << c.threshold << ' ' << c.advance;
    }
}

// The replaced resident's file stays until the new list is saved; only then is it deleted.
TEST(AdmitCandidate, CandidateMovedInAndTheReplacedFileDeletedAfterwards) {
    WorkingDirectory dir;
    writeFile("bot3.red", "old");
    writeFile("tmp.red", "candidate");
    Hill hill;
    hill.place(3).fileName = "bot3.red";
    hill.place(3).residentName = "Evo 12";
    hill.place(3).origin = "prev";
    hill.size = 3;
    // The return value is the file name the bottom place held before. The caller has to keep it
    // for deleteReplacedWarrior, because the place itself already carries the new name.
    EXPECT_EQ(admitCandidate(hill, ".", "Evo", 12), "bot3.red");
    EXPECT_EQ(hill.place(3).fileName, "Evo12.red");
    EXPECT_EQ(hill.place(3).residentName, "Evo 12");
    // Admission leaves the old origin in place; the newcomer's own origin is entered by
    // recordNewcomer.
    EXPECT_EQ(hill.place(3).origin, "prev");
    EXPECT_EQ(readBytes("bot3.red"), "old");
    EXPECT_FALSE(std::filesystem::exists("tmp.red"));
    EXPECT_EQ(readBytes("Evo12.red"), "candidate");
    deleteReplacedWarrior(hill, ".", "bot3.red");
    EXPECT_FALSE(std::filesystem::exists("bot3.red"));

    hill.place(3).fileName = "gone.red";  // failures are ignored
    // The first admission already moved tmp.red away, so there is no candidate to move. The place
    // is renamed all the same and then lists a file that does not exist, and deleting the absent
    // gone.red must simply return.
    EXPECT_EQ(admitCandidate(hill, ".", "Evo", 13), "gone.red");
    EXPECT_EQ(hill.place(3).fileName, "Evo13.red");
    EXPECT_FALSE(std::filesystem::exists("Evo13.red"));
    deleteReplacedWarrior(hill, ".", "gone.red");
}

// Covers both ways a listed warrior could lose its file: the candidate's new name may already be
// in use, and the replaced file may be listed at a second place.
TEST(AdmitCandidate, NoResidentIsOverwrittenOrDeletedWhileListed) {
    WorkingDirectory dir;
    // age.ini was set back: the new name Evo12.red already belongs to place 1.
    writeFile("Evo12.red", "resident");
    writeFile("Evo12_2.red", "another file");
    writeFile("shared.red", "listed twice");
    writeFile("tmp.red", "candidate");
    Hill hill;
    hill.place(1).fileName = "Evo12.red";
    hill.place(2).fileName = "shared.red";
    hill.place(3).fileName = "shared.red";
    hill.size = 3;
    EXPECT_EQ(admitCandidate(hill, ".", "Evo", 12), "shared.red");
    // Suffixes are tried upwards from 2 until a name is free. Evo12.red and Evo12_2.red both
    // exist, so the candidate becomes Evo12_3.red; the second of them is on no list, which shows
    // that a file on disk is enough to block a name.
    EXPECT_EQ(hill.place(3).fileName, "Evo12_3.red");
    EXPECT_EQ(readBytes("Evo12_3.red"), "candidate");
    EXPECT_EQ(readBytes("Evo12.red"), "resident");
    EXPECT_EQ(readBytes("Evo12_2.red"), "another file");
    // Deletion looks at the hill as it stands after the admission, so it has to run once place 3
    // has its new name; otherwise that place would count as a user of the file as well.
    deleteReplacedWarrior(hill, ".", "shared.red");
    EXPECT_EQ(readBytes("shared.red"), "listed twice");  // place 2 still lists it
    EXPECT_FALSE(std::filesystem::exists("tmp.red"));

    // The replaced resident's own name is taken too while its file is still there.
    writeFile("tmp.red", "next");
    hill.place(3).fileName = "Evo14.red";
    writeFile("Evo14.red", "bottom");
    EXPECT_EQ(admitCandidate(hill, ".", "Evo", 14), "Evo14.red");
    EXPECT_EQ(hill.place(3).fileName, "Evo14_2.red");
    EXPECT_EQ(readBytes("Evo14.red"), "bottom");
    EXPECT_EQ(readBytes("Evo14_2.red"), "next");
}

// Builds a hill in the given order, best place first or not. The slots count from 0 and the places
// from 1, so slots[0] is place 1. Statistics other than the score keep their defaults.
Hill hillWithScores(const std::vector<std::pair<std::string, int>>& places) {
    Hill hill;
    for (std::size_t i = 0; i < places.size(); ++i) {
        hill.slots[i].fileName = places[i].first + ".red";
        hill.slots[i].residentName = places[i].first;
        hill.slots[i].score = places[i].second;
    }
    hill.size = static_cast<int>(places.size());
    return hill;
}

std::vector<std::string> namesOf(const Hill& hill, int hillSize) {
    std::vector<std::string> names;
    for (int p = 1; p <= hillSize; ++p) names.push_back(hill.place(p).residentName);
    return names;
}

// Equal scores do not simply keep their order, so replacing the ranking by a stable library sort
// would change the hill.
TEST(RankHill, ExchangeSortWithItsTieBreakAndFrozenPlaces) {
    Hill hill = hillWithScores({{"X", 2}, {"one", 1}, {"Y", 2}, {"three", 3}});
    rankHill(hill, 0);
    // Place 1 is compared with each lower place and swapped when the lower one scores higher. X
    // (2) swaps with three (3), which drops X to the last place behind Y; then one (1) swaps with
    // Y and afterwards with X. A stable sort would have put X before Y.
    EXPECT_EQ(namesOf(hill, 4), (std::vector<std::string>{"three", "Y", "X", "one"}));
    EXPECT_EQ(hill.place(1).fileName, "three.red");

    hill = hillWithScores({{"a", 0}, {"b", 1}, {"c", 2}, {"d", 3}, {"e", 4}});
    rankHill(hill, 3);
    // Three frozen places keep a, b and c on top despite their low scores, and only places 4 and 5
    // are compared: e (4) passes d (3).
    EXPECT_EQ(namesOf(hill, 5), (std::vector<std::string>{"a", "b", "c", "e", "d"}));
    hill = hillWithScores({{"a", 0}, {"b", 1}, {"c", 1}});
    rankHill(hill, 0);
    EXPECT_EQ(namesOf(hill, 3), (std::vector<std::string>{"b", "c", "a"}));
}

// Survival is read from the bottom place's file name, so it means something only after rankHill. A
// newcomer starts at the bottom and a tie causes no swap there, so it has to score strictly more
// than some unfrozen resident.
TEST(NewcomerSurvived, OnlyWhenItLeftTheBottomPlace) {
    Hill hill = hillWithScores({{"a", 5}, {"b", 3}, {"new", 3}});
    rankHill(hill, 0);
    EXPECT_FALSE(newcomerSurvived(hill, "new.red"));  // equal to the lowest: stays
    hill = hillWithScores({{"a", 5}, {"b", 3}, {"new", 4}});
    rankHill(hill, 0);
    EXPECT_TRUE(newcomerSurvived(hill, "new.red"));
    // The newcomer is found by its file name, since ranking has moved it from place 3 to place 2.
    recordNewcomer(hill, "new.red", "Paper 7", 4, 12.5f);
    EXPECT_EQ(hill.place(2).origin, "Paper 7");
    EXPECT_EQ(hill.place(2).generation, 4);
    EXPECT_FLOAT_EQ(hill.place(2).benchScore, 12.5f);
    EXPECT_EQ(hill.place(1).origin, "");
}

RoundRobinSetup tinySetup(int width) {
    RoundRobinSetup setup;
    // The 10 beside the command text is the round count from which losses are worked out, so it
    // must agree with the -r 10 inside the text.
    setup.hillCommand = {"fakemars -s 80 -c 800 -l 5 -d 5 -b -k -r 10", 10};
    setup.simulator = {.marsCommand = "fakemars", .coreSize = 80, .maxProcesses = 80, .maxLength = 5, .minDistance = 5};
    setup.width = width;
    return setup;
}

// Each place from the second on meets all places above it and is named first in the command. With
// three places this gives B-A, N-A and N-B.
TEST(PlayRoundRobin, PairsInOrderStatisticsAndTheNewcomersLines) {
    Hill hill = hillWithScores({{"A", 0}, {"B", 0}, {"N", 0}});
    ScriptedRunner runner;
    runner.script = {{"B.red A.red", "6 2"}, {"N.red A.red", "1 0"}, {"N.red B.red", "12 0"}};
    RandomSource random(5);
    ScriptedConsole console;
    playRoundRobin(hill, tinySetup(1), runner, random, console);

    ASSERT_EQ(runner.seen.size(), 3u);
    // A second source with the same seed repeats the draws, which proves that each pair takes
    // exactly one position, in pair order, and that nothing else uses the random source in
    // between.
    RandomSource replay(5);
    const std::vector<std::pair<std::string, std::string>> order = {{"B.red", "A.red"}, {"N.red", "A.red"},
                                                                    {"N.red", "B.red"}};
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int position = drawFixedPosition(tinySetup(1).simulator, replay);
        const std::vector<std::string> expected = {
            "fakemars", "-s", "80", "-c", "800", "-l", "5", "-d", "5", "-b", "-k", "-r", "10",
            "-p", "80", "-F", std::to_string(position), order[i].first, order[i].second};
        EXPECT_EQ(runner.seen[i], expected);
        EXPECT_GE(position, 10);
        EXPECT_LE(position, 69);
    }
    // B-A: 6/2/2; N-A: 1/0/9; N-B: 12/0/-2 (more wins than rounds are taken as they are).
    EXPECT_EQ(hill.place(1).wins, 2 + 9);
    EXPECT_EQ(hill.place(1).ties, 2);
    EXPECT_EQ(hill.place(1).losses, 6 + 1);
    EXPECT_EQ(hill.place(1).score, 3 * 11 + 2);
    // B has 6 wins and 2 ties against A, and N's -2 losses are booked as -2 wins for B: 18 + 2 - 6
    // = 14. Clamping the negative count to 0 would change this score.
    EXPECT_EQ(hill.place(2).score, 3 * 6 + 2 + 3 * -2);
    EXPECT_EQ(hill.place(3).score, 3 * 13);
    EXPECT_EQ(hill.place(3).losses, 9 - 2);
    // Only pairs of the bottom place, where the newcomer stands, are printed, so B-A is missing. A
    // count of 0 or more has a blank where the minus sign would be.
    EXPECT_EQ(printed(console), "N\t 1\t 0\t 9\tA\nN\t 12\t 0\t-2\tB\n");
}

// No result is scripted for the pair, so B, named first, gets 0 wins, 0 ties and all 10 rounds as
// losses, and A gains 10 wins worth 30 points.
TEST(PlayRoundRobin, FailedRunsAreLostByTheFirstNamed) {
    Hill hill = hillWithScores({{"A", 0}, {"B", 0}});
    ScriptedRunner runner;
    RandomSource random(1);
    ScriptedConsole console;
    playRoundRobin(hill, tinySetup(1), runner, random, console);
    EXPECT_EQ(hill.place(1).wins, 10);
    EXPECT_EQ(hill.place(1).score, 30);
    EXPECT_EQ(hill.place(2).losses, 10);
    EXPECT_EQ(printed(console), "B\t 0\t 0\t 10\tA\n");
}

// The width may change how many fights run at once, but not the draws, the statistics or the order
// of the printed lines.
TEST(PlayRoundRobin, SameHillAndLinesForEveryWidth) {
    std::vector<std::pair<std::string, int>> places;
    for (int i = 1; i <= 12; ++i) places.push_back({"w" + std::to_string(i), 0});
    struct Outcome {
        std::string ranking;
        std::string console;
        std::multiset<std::vector<std::string>> commands;  // parallel runs reach the runner in any order
    };
    std::vector<Outcome> outcomes;
    for (const int width : {1, 8, 3}) {
        Hill hill = hillWithScores(places);
        ScriptedRunner runner;
        for (int a = 2; a <= 12; ++a) {
            for (int b = 1; b < a; ++b) {
                std::ostringstream pair;
                std::ostringstream result;
                pair << 'w' << a << ".red w" << b << ".red";
                // The formulas only spread the results in a repeatable way; for w2 against w1 they
                // give 17 % 11 = 6 wins and 3 % 3 = 0 ties.
                result << (a * 7 + b * 3) % 11 << ' ' << (a + b) % 3;
                runner.script[pair.str()] = result.str();
            }
        }
        // Every width starts from the same seed, so equal commands, positions included, show that
        // positions do not depend on which fight runs first.
        RandomSource random(99);
        ScriptedConsole console;
        playRoundRobin(hill, tinySetup(width), runner, random, console);
        rankHill(hill, 2);
        Outcome outcome;
        for (int p = 1; p <= 12; ++p) {
            const HillEntry& e = hill.place(p);
            outcome.ranking += e.fileName + " " + std::to_string(e.score) + " " + std::to_string(e.wins) + "/" +
                               std::to_string(e.ties) + "/" + std::to_string(e.losses) + ";";
        }
        outcome.console = printed(console);
        outcome.commands = {runner.seen.begin(), runner.seen.end()};
        // Twelve places make 12 * 11 / 2 = 66 pairs.
        EXPECT_EQ(runner.seen.size(), 66u);
        outcomes.push_back(outcome);
    }
    // The bottom place w12 has eleven opponents, hence eleven lines. Outcome 0 is the run of width
    // 1, against which the wider ones are compared.
    EXPECT_EQ(std::count(outcomes[0].console.begin(), outcomes[0].console.end(), '\n'), 11);
    for (std::size_t i = 1; i < outcomes.size(); ++i) {
        EXPECT_EQ(outcomes[i].ranking, outcomes[0].ranking);
        EXPECT_EQ(outcomes[i].console, outcomes[0].console);
        EXPECT_EQ(outcomes[i].commands, outcomes[0].commands);
    }
}

TEST(ResetHillStatistics, ClearsTheFirstHillSizePlaces) {
    Hill hill = hillWithScores({{"a", 5}, {"b", 3}, {"c", 1}});
    hill.place(2).wins = 4;
    hill.place(2).ties = 2;
    hill.place(2).losses = 1;
    hill.place(3).wins = 8;
    // The size is lowered after three places were filled, so place 3 lies outside the hill and
    // must keep its numbers.
    hill.size = 2;
    resetHillStatistics(hill);
    EXPECT_EQ(hill.place(1).score, 0);
    EXPECT_EQ(hill.place(2).wins + hill.place(2).ties + hill.place(2).losses + hill.place(2).score, 0);
    EXPECT_EQ(hill.place(3).wins, 8);
    EXPECT_EQ(hill.place(3).score, 1);
}

}  // namespace
}  // namespace tessaro
