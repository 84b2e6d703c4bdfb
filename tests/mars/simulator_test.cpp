// Tests of instruction execution: the corners where the reference simulator's
// order of operand evaluation matters, queues at the process limit, P-space.
#include <gtest/gtest.h>

#include <deque>

#include "mars/match.h"
#include "support/engine_probe.h"

namespace mars {
namespace {

constexpr int kCore = 800;

using O = Opcode;
using M = Modifier;
using D = Mode;

Instruction ins(O op, M mod, D am, int a, D bm, int b) {
    auto norm = [](int v) { return ((v % kCore) + kCore) % kCore; };
    return Instruction{op, mod, am, bm, norm(a), norm(b)};
}

LoadedWarrior warrior(std::vector<Instruction> code, int start = 0) {
    LoadedWarrior w;
    w.code = std::move(code);
    w.startOffset = start;
    return w;
}

MatchParameters params(int processes = 800) {
    MatchParameters p;
    p.coreSize = kCore;
    p.cycles = 1000;
    p.maxProcesses = processes;
    p.maxLength = 20;
    p.minDistance = 20;
    p.pspaceSize = 50;
    return p;
}

// One warrior loaded at 0 (a second, idle one far away), ready to step.
struct SteppedWarrior {
    EngineProbe engine;
    explicit SteppedWarrior(const LoadedWarrior& w, int processes = 800)
        : engine(params(processes), {w, warrior({ins(O::JMP, M::B, D::Direct, 0, D::Direct, 0)})}) {
        engine.load(0, 0);
        engine.load(1, 400);
    }
    void step(int times = 1) {
        for (int i = 0; i < times; ++i) engine.step(0);
    }
    std::vector<std::uint32_t> queue() const { return engine.queue(0); }
    Instruction at(int address) const { return engine.at(static_cast<std::uint32_t>(address)); }
};

TEST(SimulatorTest, BOperandUsesTheFetchedBFieldAfterTheAIncrement) {
    // jmz.b >0, 2 : the A post-increment changes this B field to 3, but the B
    // operand still designates address 2 (B value 0), so the jump is taken.
    SteppedWarrior b(warrior({ins(O::JMZ, M::B, D::BPostincrement, 0, D::Direct, 2), Instruction{},
                     ins(O::JMP, M::B, D::Direct, 0, D::Direct, 0), ins(O::DAT, M::F, D::Direct, 0, D::Direct, 1)}));
    b.step();
    EXPECT_EQ(b.at(0).bValue, 3);
    EXPECT_EQ(b.queue(), (std::vector<std::uint32_t>{2}));
}

TEST(SimulatorTest, ACopyIsTakenBeforeItsOwnPostIncrement) {
    // mov.ab }3, 2 : the source is address 3 itself; its A value is read as 0.
    SteppedWarrior b(warrior({ins(O::MOV, M::AB, D::APostincrement, 3, D::Direct, 2), Instruction{},
                     ins(O::DAT, M::F, D::Direct, 0, D::Direct, 9), Instruction{}}));
    b.step();
    EXPECT_EQ(b.at(3).aValue, 1);
    EXPECT_EQ(b.at(2).bValue, 0);
}

TEST(SimulatorTest, MovICopiesTheSourceAsReadBeforeTheBDecrement) {
    // mov.i 2, <2 : the B pre-decrement changes the source cell, the copy is older.
    SteppedWarrior b(warrior({ins(O::MOV, M::I, D::Direct, 2, D::BPredecrement, 2), Instruction{},
                     ins(O::DAT, M::F, D::Direct, 0, D::Direct, 1)}));
    b.step();
    EXPECT_EQ(b.at(2).bValue, 1);
}

TEST(SimulatorTest, ImmediateOperandsSeeTheInstructionAsFetched) {
    // djn.a }0, #3 : the A increment makes the A field 1 in core, DJN decrements
    // it back to 0 there, but tests the fetched copy (0 - 1 != 0) and jumps.
    SteppedWarrior b(warrior({ins(O::DJN, M::A, D::APostincrement, 0, D::Immediate, 3)}));
    b.step();
    EXPECT_EQ(b.at(0).aValue, 0);
    EXPECT_EQ(b.queue(), (std::vector<std::uint32_t>{0}));
}

TEST(SimulatorTest, DjnDecrementsCoreButTestsTheDecrementedCopy) {
    // djn.b 4, >1 with address 1 = dat 0, 0: the copy's B is 0 -> -1, jump taken;
    // in core the post-incremented 1 is decremented to 0.
    SteppedWarrior b(warrior({ins(O::DJN, M::B, D::Direct, 4, D::BPostincrement, 1), Instruction{}}));
    b.step();
    EXPECT_EQ(b.at(1).bValue, 0);
    EXPECT_EQ(b.queue(), (std::vector<std::uint32_t>{4}));
}

TEST(SimulatorTest, ArithmeticWritesOverTheBPostIncrement) {
    // add.ab #0, >1 on a cell whose B is 0: result 0 + 0 replaces the increment.
    SteppedWarrior b(warrior({ins(O::ADD, M::AB, D::Immediate, 0, D::BPostincrement, 1), Instruction{}}));
    b.step();
    EXPECT_EQ(b.at(1).bValue, 0);
}

struct DivisionCase {
    O op;
    M mod;
    int aA, aB, bA, bB;    // divisor cell, dividend cell
    int wantA, wantB;      // dividend cell afterwards
    bool survives;
};

class DivisionTest : public testing::TestWithParam<DivisionCase> {};

TEST_P(DivisionTest, ZeroDivisorEndsTheProcessButTheOtherFieldIsComputed) {
    const DivisionCase& c = GetParam();
    SteppedWarrior b(warrior({ins(c.op, c.mod, D::Direct, 1, D::Direct, 2), ins(O::DAT, M::F, D::Immediate, c.aA, D::Immediate, c.aB),
                     ins(O::DAT, M::F, D::Immediate, c.bA, D::Immediate, c.bB)}));
    b.step();
    EXPECT_EQ(b.at(2).aValue, c.wantA);
    EXPECT_EQ(b.at(2).bValue, c.wantB);
    EXPECT_EQ(b.queue().size(), c.survives ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DivisionTest,
                         testing::Values(DivisionCase{O::DIV, M::F, 0, 3, 7, 1, 7, 0, false},
                                         DivisionCase{O::DIV, M::F, 3, 0, 1, 7, 0, 7, false},
                                         DivisionCase{O::DIV, M::X, 3, 0, 7, 1, 7, 0, false},
                                         DivisionCase{O::MOD, M::F, 0, 3, 7, 3, 7, 0, false},
                                         DivisionCase{O::MOD, M::I, 4, 3, 7, 5, 3, 2, true},
                                         DivisionCase{O::DIV, M::A, 0, 3, 7, 5, 7, 5, false},
                                         DivisionCase{O::DIV, M::AB, 2, 0, 7, 9, 7, 4, true},
                                         DivisionCase{O::MOD, M::BA, 2, 4, 7, 9, 3, 9, true}));

TEST(SimulatorTest, SplAtTheProcessLimitKeepsOnlyTheNextInstruction) {
    SteppedWarrior one(warrior({ins(O::SPL, M::B, D::Direct, 2, D::Direct, 0)}), 1);
    one.step();
    EXPECT_EQ(one.queue(), (std::vector<std::uint32_t>{1}));

    SteppedWarrior two(warrior({ins(O::SPL, M::B, D::Direct, 2, D::Direct, 0)}), 2);
    two.step();
    EXPECT_EQ(two.queue(), (std::vector<std::uint32_t>{1, 2}));
}

// Queues of up to 65536 processes share rings of exactly that many slots with
// a core of eight-byte cells; larger limits take the other engine. A queue
// that fills its ring (or nearly) must keep every process in order: checked
// against a plain double-ended queue running the same SPL 0 / JMP -1.
TEST(SimulatorTest, QueuesFillUpToLimitsAroundTheRingSize) {
    for (const int limit : {65535, 65536, 65537, 70000}) {
        MatchParameters p = params(limit);
        p.cycles = 200000;
        const std::vector<LoadedWarrior> ws{
            warrior({ins(O::SPL, M::B, D::Direct, 0, D::Direct, 0), ins(O::JMP, M::B, D::Direct, -1, D::Direct, 0)}),
            warrior({ins(O::JMP, M::B, D::Direct, 0, D::Direct, 0)})};
        EngineProbe engine(p, ws);
        engine.load(0, 0);
        engine.load(1, 400);
        std::deque<std::uint32_t> model{0};
        for (int i = 0; i < 2 * limit + 7; ++i) {
            engine.step(0);
            const std::uint32_t pc = model.front();
            model.pop_front();
            model.push_back(pc == 0 ? 1 : 0);  // the SPL's next instruction, or the JMP's target
            if (pc == 0 && model.size() < static_cast<std::size_t>(limit)) model.push_back(0);
        }
        ASSERT_EQ(model.size(), static_cast<std::size_t>(limit));
        EXPECT_EQ(engine.queue(0), std::vector<std::uint32_t>(model.begin(), model.end())) << limit;
    }
}

TEST(SimulatorTest, ComparisonsSkipTheNextInstruction) {
    struct Case { O op; M mod; int a, b; std::uint32_t next; };
    const Case cases[] = {{O::SEQ, M::AB, 5, 5, 2}, {O::SEQ, M::AB, 5, 6, 1}, {O::SNE, M::AB, 5, 6, 2},
                          {O::SLT, M::AB, 5, 6, 2}, {O::SLT, M::AB, 6, 6, 1}, {O::SLT, M::AB, 7, 6, 1}};
    for (const Case& c : cases) {
        SteppedWarrior b(warrior({ins(c.op, c.mod, D::Immediate, c.a, D::Direct, 1), ins(O::DAT, M::F, D::Immediate, 0, D::Immediate, c.b)}));
        b.step();
        EXPECT_EQ(b.queue(), (std::vector<std::uint32_t>{c.next})) << opcodeName(c.op);
    }
}

TEST(SimulatorTest, SeqICOmparesWholeInstructions) {
    SteppedWarrior same(warrior({ins(O::SEQ, M::I, D::Direct, 1, D::Direct, 2), ins(O::MOV, M::I, D::Direct, 0, D::Direct, 1),
                        ins(O::MOV, M::I, D::Direct, 0, D::Direct, 1)}));
    same.step();
    EXPECT_EQ(same.queue(), (std::vector<std::uint32_t>{2}));
    SteppedWarrior other(warrior({ins(O::SEQ, M::I, D::Direct, 1, D::Direct, 2), ins(O::MOV, M::I, D::Direct, 0, D::Direct, 1),
                         ins(O::MOV, M::F, D::Direct, 0, D::Direct, 1)}));
    other.step();
    EXPECT_EQ(other.queue(), (std::vector<std::uint32_t>{1}));
}

// LDP and STP with every modifier: source dat #1, #2 and P-space cells 1 = 11, 2 = 22.
TEST(SimulatorTest, LdpAndStpModifiers) {
    struct Case { M mod; int wantA, wantB; };
    const Case loads[] = {{M::A, 11, 0}, {M::B, 0, 22}, {M::AB, 0, 11}, {M::BA, 22, 0},
                          {M::F, 0, 22}, {M::X, 0, 22}, {M::I, 0, 22}};
    for (const Case& c : loads) {
        SteppedWarrior b(warrior({ins(O::STP, M::AB, D::Immediate, 11, D::Immediate, 1), ins(O::STP, M::AB, D::Immediate, 22, D::Immediate, 2),
                         ins(O::LDP, c.mod, D::Direct, 2, D::Direct, 3), Instruction{},
                         ins(O::DAT, M::F, D::Immediate, 1, D::Immediate, 2), Instruction{}}));
        b.step(3);
        EXPECT_EQ(b.at(5).aValue, c.wantA) << modifierName(c.mod);
        EXPECT_EQ(b.at(5).bValue, c.wantB) << modifierName(c.mod);
    }
    // stp.<mod> source(#11, #22) -> target(#1, #2): which cell gets which value.
    struct Store { M mod; int cell, value; };
    const Store stores[] = {{M::A, 1, 11}, {M::B, 2, 22}, {M::AB, 2, 11}, {M::BA, 1, 22}, {M::F, 2, 22}, {M::I, 2, 22}};
    for (const Store& s : stores) {
        SteppedWarrior b(warrior({ins(O::STP, s.mod, D::Direct, 1, D::Direct, 2), ins(O::DAT, M::F, D::Immediate, 11, D::Immediate, 22),
                         ins(O::DAT, M::F, D::Immediate, 1, D::Immediate, 2)}));
        b.step();
        EXPECT_EQ(b.engine.bankCell(0, static_cast<std::size_t>(s.cell)), s.value) << modifierName(s.mod);
    }
}

TEST(SimulatorTest, PSpaceIndexWrapsAndCellZeroIsTheWarriorsOwn) {
    SteppedWarrior b(warrior({ins(O::STP, M::AB, D::Immediate, 5, D::Immediate, 51), ins(O::STP, M::AB, D::Immediate, 9, D::Immediate, 0)}));
    EXPECT_EQ(b.engine.resultCell(0), kCore - 1);  // -1 before the first round
    b.step(2);
    EXPECT_EQ(b.engine.bankCell(0, 1), 5);
    EXPECT_EQ(b.engine.resultCell(0), 9);
    EXPECT_EQ(b.engine.bankCell(0, 0), 0);
}

TEST(SimulatorTest, WarriorsWithTheSamePinShareABank) {
    LoadedWarrior a = warrior({Instruction{}}), b = a, c = a;
    a.hasPin = b.hasPin = true;
    a.pin = b.pin = 5;
    c.hasPin = true;
    c.pin = 6;
    auto sameBank = [](const LoadedWarrior& first, const LoadedWarrior& second) {
        EngineProbe engine(params(), {first, second});
        return engine.bankOf(0) == engine.bankOf(1);
    };
    EXPECT_TRUE(sameBank(a, b));
    EXPECT_FALSE(sameBank(a, c));
    EXPECT_FALSE(sameBank(warrior({Instruction{}}), warrior({Instruction{}})));
    // Without a PIN the second warrior joins a first warrior's "PIN 0", not the reverse.
    LoadedWarrior zero = warrior({Instruction{}});
    zero.hasPin = true;
    zero.pin = 0;
    EXPECT_TRUE(sameBank(zero, warrior({Instruction{}})));
    EXPECT_FALSE(sameBank(warrior({Instruction{}}), zero));
}

TEST(PositionsTest, ParkMillerSteps) {
    EXPECT_EQ(nextPositionSeed(1), 16807);
    EXPECT_EQ(nextPositionSeed(16807), 282475249);
    EXPECT_EQ(nextPositionSeed(2147483646), 2147466840);
    EXPECT_EQ(nextPositionSeed(0), 0);
}

TEST(PositionsTest, FixedFirstPositionThenTheSeries) {
    const std::vector<ProbedStart> starts = roundStarts(80, 5, false, true, 30, 0, 2);
    const ProbedStart& r1 = starts[0];
    EXPECT_EQ(r1.secondPosition, 30u);
    EXPECT_EQ(r1.firstWarrior, 0);
    const ProbedStart& r2 = starts[1];
    EXPECT_EQ(r2.secondPosition, 5u + static_cast<std::uint32_t>(nextPositionSeed(25) % 71));
    EXPECT_EQ(r2.firstWarrior, 1);
}

TEST(PositionsTest, PermutationPlaysEveryPositionAndOrderOnce) {
    std::vector<int> seen(142, 0);
    for (const ProbedStart& r : roundStarts(80, 5, true, true, 7, 0, 142)) {
        ASSERT_GE(r.secondPosition, 5u);
        ASSERT_LE(r.secondPosition, 75u);
        ++seen[static_cast<std::size_t>((r.secondPosition - 5) * 2 + static_cast<std::uint32_t>(r.firstWarrior))];
    }
    for (int count : seen) EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace mars
