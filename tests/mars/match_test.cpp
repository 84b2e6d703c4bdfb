// Tests of whole matches against results recorded with the reference simulator:
// positions, alternating first moves, P-space results between rounds, refusals.
#include <gtest/gtest.h>

#include "mars/match.h"
#include "support/warrior_generator.h"

namespace mars {
namespace {

using O = Opcode;
using M = Modifier;
using D = Mode;

Instruction ins(int core, O op, M mod, D am, int a, D bm, int b) {
    auto norm = [core](int v) { return ((v % core) + core) % core; };
    return Instruction{op, mod, am, bm, norm(a), norm(b)};
}

MatchParameters nano(int rounds) {
    MatchParameters p;
    p.coreSize = 80; p.cycles = 800; p.maxProcesses = 80; p.maxLength = 5; p.minDistance = 5;
    p.pspaceSize = 5; p.rounds = rounds;
    return p;
}

MatchParameters tiny(int rounds) {
    MatchParameters p;
    p.coreSize = 800; p.cycles = 1000; p.maxProcesses = 800; p.maxLength = 20; p.minDistance = 20;
    p.pspaceSize = 50; p.rounds = rounds;
    return p;
}

LoadedWarrior make(std::vector<Instruction> code) {
    LoadedWarrior w;
    w.code = std::move(code);
    return w;
}

MatchOptions fixedAt(int position, bool permutate = false) {
    MatchOptions o;
    o.hasFixedPosition = true;
    o.fixedPosition = position;
    o.permutate = permutate;
    return o;
}

LoadedWarrior imp(int core) { return make({ins(core, O::MOV, M::I, D::Direct, 0, D::Direct, 1)}); }
LoadedWarrior dwarf(int core) {
    return make({ins(core, O::ADD, M::AB, D::Immediate, 4, D::Direct, 3), ins(core, O::MOV, M::I, D::Direct, 2, D::BIndirect, 2),
                 ins(core, O::JMP, M::B, D::Direct, -2, D::Direct, 0), ins(core, O::DAT, M::F, D::Immediate, 0, D::Immediate, 0)});
}

std::vector<int> flat(const MatchResult& r) {
    std::vector<int> out;
    for (const auto& s : r.scores) {
        out.push_back(s.wins);
        out.push_back(s.ties);
    }
    return out;
}

TEST(MatchTest, ImpAgainstDwarfAsTheReferenceScoresIt) {
    // Recorded: -b -k -r 10 -s 80 -c 800 -p 80 -l 5 -d 5 -F 7 imp dwarf.
    MatchResult r = runMatch({imp(80), dwarf(80)}, nano(10), fixedAt(7));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(flat(r), (std::vector<int>{0, 8, 2, 8}));
    EXPECT_EQ(r.scores[0].losses, 2);
}

TEST(MatchTest, SeedZeroKeepsWarriorTwoAtTheDistance) {
    // -F equal to -d gives seed 0, which the generator keeps at 0.
    MatchResult r = runMatch({dwarf(80), imp(80)}, nano(4), fixedAt(5));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(flat(r), (std::vector<int>{2, 2, 0, 2}));
}

// A probe that dies when P-space cell 0 equals K, against an immortal opponent
// (recorded: -s 800 -c 1000 -l 20 -d 20 -F 400).
LoadedWarrior cellZeroProbe(int k) {
    return make({ins(800, O::LDP, M::AB, D::Immediate, 0, D::Direct, 3), ins(800, O::SEQ, M::AB, D::Immediate, k, D::Direct, 2),
                 ins(800, O::JMP, M::B, D::Direct, 0, D::Direct, 0), ins(800, O::DAT, M::F, D::Direct, 0, D::Direct, 0)});
}

TEST(MatchTest, CellZeroHoldsThePreviousRoundsResult) {
    const LoadedWarrior immortal = make({ins(800, O::JMP, M::B, D::Direct, 0, D::Direct, 0)});
    struct Case { int k, rounds; std::vector<int> want; };
    const Case cases[] = {{799, 1, {0, 0, 1, 0}}, {799, 4, {0, 3, 1, 3}}, {2, 4, {0, 2, 2, 2}}, {0, 4, {0, 4, 0, 4}}};
    for (const Case& c : cases) {
        MatchResult r = runMatch({cellZeroProbe(c.k), immortal}, tiny(c.rounds), fixedAt(400));
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(flat(r), c.want) << "K=" << c.k << " rounds=" << c.rounds;
    }
    // After a win cell 0 holds 1: an opponent that dies on its sixth instruction.
    const LoadedWarrior mortal = make({ins(800, O::NOP, M::F, D::Direct, 0, D::Direct, 0), ins(800, O::NOP, M::F, D::Direct, 0, D::Direct, 0),
                                       ins(800, O::NOP, M::F, D::Direct, 0, D::Direct, 0), ins(800, O::NOP, M::F, D::Direct, 0, D::Direct, 0),
                                       ins(800, O::NOP, M::F, D::Direct, 0, D::Direct, 0), ins(800, O::DAT, M::F, D::Direct, 0, D::Direct, 0)});
    MatchResult r = runMatch({cellZeroProbe(1), mortal}, tiny(3), fixedAt(400));
    EXPECT_EQ(flat(r), (std::vector<int>{2, 0, 1, 0}));
}

TEST(MatchTest, RefusesWhatCannotRun) {
    MatchParameters p = nano(1);
    EXPECT_FALSE(runMatch({imp(80)}, p, fixedAt(5)).ok);
    EXPECT_EQ(runMatch({imp(80), imp(80)}, p, fixedAt(4)).error,
              "Position of warrior #2 cannot be smaller than warrior distance");
    LoadedWarrior bad = imp(80);
    bad.code[0].aValue = 80;
    EXPECT_FALSE(runMatch({imp(80), bad}, p, fixedAt(5)).ok);
    MatchParameters huge = p;
    huge.coreSize = static_cast<int>(kMaxCoreSize + 1);
    EXPECT_FALSE(runMatch({imp(80), imp(80)}, huge, fixedAt(5)).ok);
    p.minDistance = 41;
    EXPECT_FALSE(runMatch({imp(80), imp(80)}, p, fixedAt(45)).ok);
}

// A warrior of no instructions runs as the reference runs it: its one process
// starts on an empty cell and dies, so it loses every round (recorded: -r 10 gives
// "0 0" and "10 0"; against itself the warrior that moves second wins).
TEST(MatchTest, AnEmptyWarriorRunsAndLosesEveryRound) {
    MatchResult alone = runMatch({make({}), imp(80)}, nano(10), fixedAt(5));
    ASSERT_TRUE(alone.ok) << alone.error;
    EXPECT_EQ(alone.scores[0].losses, 10);
    EXPECT_EQ(alone.scores[1].wins, 10);
    MatchResult both = runMatch({make({}), make({})}, nano(10), fixedAt(5));
    ASSERT_TRUE(both.ok) << both.error;
    EXPECT_EQ(both.scores[0].wins, 5);
    EXPECT_EQ(both.scores[1].wins, 5);
}

TEST(MatchTest, PermutationWithAllRoundsIsOrderIndependentOfTheSeed) {
    // 142 rounds of -P at nano play every position and order once, whatever -F.
    MatchResult a = runMatch({dwarf(80), imp(80)}, nano(142), fixedAt(5, true));
    MatchResult b = runMatch({dwarf(80), imp(80)}, nano(142), fixedAt(60, true));
    ASSERT_TRUE(a.ok && b.ok);
    EXPECT_EQ(flat(a), (std::vector<int>{38, 104, 0, 104}));
    EXPECT_EQ(flat(a), flat(b));
}

// Cores up to 65536 cells are kept in eight-byte cells, larger ones in sixteen:
// generated fights on both sides of that line, results recorded with the reference
// (-b -k -r 6 -c 20000 -p 8000 -l 100 -d 100 -F 30011).
TEST(MatchTest, GeneratedFightsOnBothSidesOfTheSmallCellLimit) {
    using S = WarriorShape;
    struct Case { int core; int pair; std::vector<int> expected; };
    const Case cases[] = {
        {65536, 0, {1, 5, 0, 5}}, {65536, 1, {0, 6, 0, 6}}, {65536, 2, {6, 0, 0, 0}}, {65536, 4, {0, 6, 0, 6}},
        {65536, 8, {0, 0, 6, 0}}, {65537, 0, {1, 5, 0, 5}}, {65537, 4, {2, 4, 0, 4}}, {65537, 8, {0, 0, 6, 0}},
        {100000, 1, {0, 6, 0, 6}}, {100000, 2, {6, 0, 0, 0}}, {100000, 8, {0, 6, 0, 6}},
    };
    const S shapes[][2] = {{S::Paper, S::Bomber}, {S::Scanner, S::Clear}, {S::Imp, S::Random}};
    for (const Case& c : cases) {
        std::vector<LoadedWarrior> warriors;
        for (int w = 0; w < 2; ++w) {
            const auto seed = static_cast<std::uint64_t>(7000 + 10 * c.pair + w);
            warriors.push_back(c.pair < 3 ? generateWarrior(seed, c.core, 100, shapes[c.pair][w])
                                          : generateWarrior(seed, c.core, 100));
        }
        MatchParameters p;
        p.coreSize = c.core; p.cycles = 20000; p.maxProcesses = 8000; p.maxLength = 100; p.minDistance = 100;
        p.rounds = 6;
        int divisor = 16;
        while (c.core % divisor != 0) --divisor;
        p.pspaceSize = c.core / divisor;
        const MatchResult r = runMatch(warriors, p, fixedAt(30011));
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(flat(r), c.expected) << "core " << c.core << " pair " << c.pair;
    }
}

}  // namespace
}  // namespace mars
