// Migration: when it is due, the species in a name, the origin and line of a migrant, and a
// migrant read back into a candidate.
#include <gtest/gtest.h>

#include "hill/hill_store.h"
#include "islands/core_share.h"
#include "islands/migration.h"

namespace tessaro {
namespace {

// Checks with fixed inputs how a hill's best entry travels to another island: when a move is due,
// which species its name gives, and how its text becomes a candidate again. The CoreShare tests
// cover how many cores an island gets and when a process changes to its launcher's set. No test
// leaves state for another, so their order is free.
TEST(Migration, DueEveryMigrateAdmissionsAndNeverAtZero) {
    struct Case {
        std::int32_t since, migrate;
        bool due;
    };
    // The count is a threshold, not a multiple: 11 of 10 is still due. Zero and negative settings
    // switch migration off, though 5 is greater than -3.
    const Case cases[] = {{1, 1, true}, {1, 10, false}, {9, 10, false}, {10, 10, true},
                          {11, 10, true}, {5, 0, false}, {5, -3, false}};
    for (const Case& c : cases) EXPECT_EQ(migrationDue(c.since, c.migrate), c.due) << c.since << " " << c.migrate;
}

TEST(Migration, SpeciesIsTheLastWordOfTheName) {
    EXPECT_EQ(speciesOfName("Evo 37"), 37);
    EXPECT_EQ(speciesOfName("My Evo -2"), -2);
    EXPECT_EQ(speciesOfName("bot"), 0);
    EXPECT_EQ(speciesOfName(""), 0);
    // The whole last word must be a number; the leading 3 of "3x" does not count, and 0 stands for
    // no species.
    EXPECT_EQ(speciesOfName("Evo 3x"), 0);
}

TEST(Migration, MigrantOfTheBestWarriorCarriesItsIslandSpeciesAndGeneration) {
    HillEntry best;
    best.fileName = "Evo37.red";
    best.residentName = "Evo 37";
    best.generation = 6;
    const Migrant migrant = migrantOf(best, "text", 2);
    EXPECT_EQ(migrant.fromIsland, 2);
    EXPECT_EQ(migrant.species, 37);
    EXPECT_EQ(migrant.generation, 6);
    EXPECT_EQ(migrantOrigin(migrant), "Migrant island 2 species 37");
    EXPECT_EQ(migrationLine(migrant, 3), "Island 2 sends Evo 37 to island 3");
}

TEST(Migration, MigrantBecomesACandidateOfEvoLenInstructions) {
    const std::string text =
        ";redcode-nano\r\n;name Evo 37\r\n;author T\r\n;origin Paper 30\r\n;generation 6\r\n"
        "spl.b  $ 2 ,$ 0\r\nmov.i  # 1 ,} -1\r\nend\r\n";
    // The candidate's origin comes from the migrant's island and species, replacing the "Paper 30"
    // written in the text.
    const std::optional<Warrior> candidate = migrantCandidate(Migrant{2, 37, "Evo 37", 6, text}, 4);
    ASSERT_TRUE(candidate);
    EXPECT_EQ(candidate->length(), 4);
    EXPECT_EQ(candidate->origin, "Migrant island 2 species 37");
    EXPECT_EQ(candidate->generation, 6);
    EXPECT_GT(candidate->instructions[0].opcode, 0);
    EXPECT_EQ(candidate->instructions[0].bValue, 0);
    EXPECT_EQ(candidate->instructions[1].aValue, 1);
    EXPECT_EQ(candidate->instructions[1].bValue, -1);
    // The places the file does not fill hold the filler instruction.
    EXPECT_EQ(candidate->instructions[2].opcode, candidate->instructions[3].opcode);

    // A text without instructions gives no candidate, and neither does a length of 0.
    EXPECT_FALSE(migrantCandidate(Migrant{2, 37, "Evo 37", 6, ";redcode\r\nend\r\n"}, 4));
    EXPECT_FALSE(migrantCandidate(Migrant{2, 37, "Evo 37", 6, text}, 0));
}

TEST(CoreShare, UsableCoresDividedByTheIslandsOfTheMachine) {
    struct Case {
        int cores, islands, share;
    };
    // The division rounds down but gives at least one core: 15/4 is 3, and 2/3 is 1. Zero islands
    // leave all 8 cores to the caller.
    const Case cases[] = {{15, 1, 15}, {15, 3, 5}, {15, 4, 3}, {15, 15, 1}, {2, 3, 1}, {8, 0, 8}};
    for (const Case& c : cases) EXPECT_EQ(coreShare(c.cores, c.islands), c.share) << c.cores << "/" << c.islands;
}

// A set of cores from a list of core numbers.
cpu_set_t coreSet(std::initializer_list<int> cores) {
    cpu_set_t set;
    // A local cpu_set_t starts with indeterminate bits, so it must be cleared before cores are
    // added.
    CPU_ZERO(&set);
    for (const int core : cores) CPU_SET(core, &set);
    return set;
}

TEST(CoreShare, AProcessTakesTheLaunchersSetWheneverItsOwnDiffers) {
    struct Case {
        const char* what;
        cpu_set_t own, launcher;
        bool takes;
    };
    const Case cases[] = {
        {"bound to one core inside the launcher's set", coreSet({10}), coreSet({9, 10, 11, 12, 13, 14}), true},
        {"bound to cores outside the launcher's set", coreSet({0, 1, 2}), coreSet({9, 10, 11, 12, 13, 14}), true},
        {"bound across the launcher's set", coreSet({8, 9}), coreSet({9, 10, 11}), true},
        {"bound wider than the launcher", coreSet({0, 1, 2, 3, 4, 5, 6, 7}), coreSet({2, 3}), true},
        {"the launcher's whole set already", coreSet({9, 10, 11}), coreSet({9, 10, 11}), false},
        {"the launcher's set unknown", coreSet({0}), coreSet({}), false},
    };
    // An empty launcher set means unknown and is never taken; otherwise any difference counts,
    // even when the launcher's set is the smaller one.
    for (const Case& c : cases) EXPECT_EQ(takesLauncherCores(c.own, c.launcher), c.takes) << c.what;
}

}  // namespace
}  // namespace tessaro
