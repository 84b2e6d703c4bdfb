// Tests of the soup's cells and neighbour relation: creation, the occupied test, and the neighbour
// picked for scripted draws in the ring and the grid, wrap included, with every cell reachable.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "soup/neighbours.h"
#include "soup/soup.h"
#include "soup_harness.h"

namespace tessaro {
namespace {

using testing::soupSettings;

TEST(SoupModel, CreationGivesEmptyCellsOfEvoLenInstructions) {
    Settings settings = soupSettings(7, 2, 20);
    settings.maxLength = 12;
    Soup soup = createSoup(settings);
    ASSERT_EQ(soup.size(), 7);
    for (std::int32_t number = 1; number <= 7; ++number) {
        EXPECT_FALSE(isOccupied(soup, number));
        EXPECT_EQ(soup.cell(number).instructions.size(), 20u);
        EXPECT_EQ(soup.cell(number).origin, "");
        EXPECT_EQ(soup.cell(number).generation, 0);
    }
    // A longer maxLength changes nothing: every warrior of the run has evoLen instructions.
    settings.maxLength = 30;
    EXPECT_EQ(createSoup(settings).cell(1).instructions.size(), 20u);
    EXPECT_THROW(soup.cell(0), std::out_of_range);
    EXPECT_THROW(soup.cell(8), std::out_of_range);

    soup.cell(7).at(1).opcode = 1;
    EXPECT_TRUE(isOccupied(soup, 7));
    soup.cell(7).at(1).opcode = 0;
    soup.cell(7).at(2).opcode = 5;  // only the first instruction counts
    EXPECT_FALSE(isOccupied(soup, 7));
}

struct NeighbourCase {
    std::int32_t topology;
    std::int32_t a;
    std::vector<double> draws;
    std::int32_t expected;
};

TEST(SoupModel, ScriptedDrawsPickTheNeighbourTheyMust) {
    // A soup of 100 cells; the grid has rows of 10. Grid draws: 0.0 gives -1, 0.5 gives 0, 0.9 gives 1.
    const std::vector<NeighbourCase> cases = {
        {4, 50, {0.1, 0.0}, 51},   // right side, distance 1
        {4, 50, {0.1, 0.99}, 54},  // right side, distance 4
        {4, 50, {0.6, 0.3}, 48},   // left side, distance 2
        {4, 99, {0.1, 0.9}, 3},    // 99 + 4 wraps to 3
        {4, 2, {0.7, 0.5}, 99},    // 2 - 3 wraps to 99
        {1, 1, {0.6, 0.0}, 100},   // cell 1 and cell 100 are adjacent
        {1, 100, {0.2, 0.0}, 1},
        {0, 1, {0.0, 0.0}, 90},  // the corner's nine: 90 91 92 100 1 2 10 11 12
        {0, 1, {0.5, 0.0}, 91},
        {0, 1, {0.9, 0.0}, 92},
        {0, 1, {0.0, 0.5}, 100},
        {0, 1, {0.5, 0.5}, 1},
        {0, 1, {0.9, 0.5}, 2},
        {0, 1, {0.0, 0.9}, 10},
        {0, 1, {0.5, 0.9}, 11},
        {0, 1, {0.9, 0.9}, 12},
        {0, 10, {0.9, 0.5}, 11},   // a row's last cell runs on into the next row
        {0, 100, {0.9, 0.9}, 11},  // below the last row come the first cells
        {0, 55, {0.0, 0.0}, 44},
    };
    for (const NeighbourCase& c : cases) {
        Settings settings = soupSettings(100, c.topology);
        settings.soupX = 10;
        const Soup soup = createSoup(settings);
        RandomSource random(1);
        random.script(c.draws);
        EXPECT_EQ(pickNeighbour(soup, c.a, random), c.expected) << "topology " << c.topology << " cell " << c.a;
        EXPECT_EQ(random.scriptLeft(), 0u);
    }
}

TEST(SoupModel, EveryCellIsReachable) {
    // A ring whose reach is the whole soup picks every other cell and never the cell itself.
    {
        const Soup soup = createSoup(soupSettings(30, 29));
        RandomSource random(7);
        std::set<std::int32_t> seen;
        for (int i = 0; i < 3000; ++i) seen.insert(pickNeighbour(soup, 5, random));
        EXPECT_EQ(seen.size(), 29u);
        EXPECT_EQ(seen.count(5), 0u);
    }
    // In the grid every cell is a neighbour of some cell, and each cell has nine distinct neighbours.
    Settings settings = soupSettings(30, 0);
    settings.soupX = 5;
    const Soup soup = createSoup(settings);
    std::set<std::int32_t> all;
    for (std::int32_t a = 1; a <= 30; ++a) {
        std::set<std::int32_t> around;
        for (double dx : {0.0, 0.5, 0.9}) {
            for (double dy : {0.0, 0.5, 0.9}) {
                RandomSource random(1);
                random.script({dx, dy});
                const std::int32_t b = pickNeighbour(soup, a, random);
                ASSERT_GE(b, 1);
                ASSERT_LE(b, 30);
                around.insert(b);
            }
        }
        EXPECT_EQ(around.size(), 9u) << "cell " << a;
        all.insert(around.begin(), around.end());
    }
    EXPECT_EQ(all.size(), 30u);
}

TEST(SoupModel, RandomCellCoversOneToSize) {
    const Soup soup = createSoup(soupSettings(10));
    RandomSource random(1);
    random.script({0.0, 0.999, 0.45});
    EXPECT_EQ(randomCell(soup, random), 1);
    EXPECT_EQ(randomCell(soup, random), 10);
    EXPECT_EQ(randomCell(soup, random), 5);
}

}  // namespace
}  // namespace tessaro
