// Every building block, over many seeds and amounts of room: what it appends matches its
// documented shapes and ranges, fits the room, and nothing outside the appended positions changes.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "block_harness.h"
#include "construct/bomber_blocks.h"
#include "construct/paper_blocks.h"
#include "construct/random_runs.h"
#include "warrior/table_entries.h"
#include "construct/scanner_blocks.h"

namespace {

using namespace tessaro;
using namespace shapes;
using testing_support::BlockHarness;
using testing_support::mixedWeights;

// Both forms strike the same cell. The first names a target step cells ahead directly; the second
// goes through * 0, its own A-number, which holds that step.
Node stepBombShape() { return alt({one("mov.i # H, $ step"), one("mov.i # step, * 0")}); }

// x is counted from the djn itself, so the caller passes how far back the loop starts: -4 from a
// fifth instruction reaches the first.
Node closingDjn(int x) {
    const std::string d = std::to_string(x);
    return alt({one("djn.b $ " + d + ", # H"), one("djn.f $ " + d + ", ? H")});
}

// The add takes the spl two back as its constant and adds both of its fields to the mov one back,
// so the mov moves on by the spl's numbers each round. Two table entries read add.f; #44 pins the
// second one, which the plain text would refuse.
Node incrementingHead() {
    return seq({one("spl.b # H, ? H"), one("mov.i (<>{}) H, $ H"), one("add.f#44 $ -2, $ -1")});
}

struct BlockCase {
    std::string name;
    std::function<void(BlockContext&)> block;
    int minFree;    // least room the caller leaves
    int maxLength;  // most instructions appended
    // With reserve 1 and minFree 1, as for movRun, the tightest call has room for 1 - 1 = 0
    // instructions, which is why that shape repeats from 0.
    int reserve;    // positions it always leaves free (self-sizing blocks with n <= free - 1)
    std::function<Node()> shape;
    // Ranges of the letters a shape shares between its instructions. A letter keeps one value
    // through the whole match, so p and p-1 test a relation and not just two separate ranges.
    Domains domains;
};

// The length enters here only as the bound of p in bombLoop and of k in pointerMov. The other
// shapes get their sizes from the environment given to the matcher, so the list has to be rebuilt
// for each length.
std::vector<BlockCase> blockCases(int evoLen) {
    return {
        {"rangedRunWithJump", rangedRunWithJump, 2, 6, 0,
         [] { return seq({repeat(1, 5, one("NJ ? R, ? R")), one("J ? R, ? R")}); }, {}},
        {"wideRunWithJump", wideRunWithJump, 2, 6, 0,
         [] { return seq({repeat(1, 5, one("NJ ? H, ? H")), one("J ? -4..0, ? H")}); }, {}},
        {"rangedRun", rangedRun, 1, 4, 0,
         [] { return repeat(1, 4, alt({one("NJ ? R, ? R"), one("mov.i # step, ? R")})); }, {}},
        {"wideRun", wideRun, 1, 4, 0,
         [] { return repeat(1, 4, alt({one("NJ ? H, ? H"), one("mov.i # step, ? H")})); }, {}},
        {"datRun", datRun, 1, 3, 0, [] { return repeat(1, 3, one("dat.f ? H, ? H")); }, {}},
        {"movRun", movRun, 1, 3, 1, [] { return repeat(0, 3, one("mov.i ? 2E, ? H")); }, {}},
        {"splDatRun", splDatRun, 1, 3, 1,
         [] { return repeat(0, 3, alt({one("spl.b ? H, ? H"), one("dat.f ? H, ? H")})); }, {}},
        {"splCluster", splCluster, 3, 4, 1,
         [] {
             // The smallest room is 3 and one position stays free, so the lower bound of 2 can
             // still be met in the tightest call.
             return repeat(2, 4, alt({one("spl.b $ 0, } 0"), one("spl.b $ 2, ? H"), one("mov.i $ -1, # H"),
                                      one("spl.b $ 1, ? H")}));
         },
         {}},
        {"copyLoopPairs", copyLoopPairs, 4, 9, 1,
         [] {
             // The longest pair has two instructions and an optional third, and three of those
             // give the maximum length of 9.
             return repeat(1, 3,
                           alt({seq({one("spl.b $ H, $ 0"), one("mov.i > -1, } -1")}),
                                seq({one("mov.i { -2, { 1"), one("spl.b $ H, ? H")}),
                                seq({one("spl.b @ 0, ? H"), one("mov.i } -1, > -1"),
                                     optional(alt({one("mov.i } -2, > -2"), stepBombShape()}))})}));
         },
         {}},
        {"paperBody", paperBody, 3, 3, 0,
         [] {
             // Both orders use the same two pointers. In the first, the mov is third and reaches
             // back 2 and 1; in the second it is second and reaches back 1 and ahead 1. Either way
             // it reads through the A-number of spl # 0 and writes through the A-number of the
             // other spl.
             return alt({seq({one("spl.b # 0, ? H"), one("spl.b $ H, ? H"), one("mov.i } -2, } -1")}),
                         seq({one("spl.b # 0, ? H"), one("mov.i } -1, } 1"), one("spl.b ? H, ? H")})});
         },
         {}},
        {"backLoop", backLoop, 2, 2, 0,
         [] {
             // In the two-instruction forms the mov's < 1 lowers the B-number of the jump after it
             // and copies to where that now points. The jump goes through @ 0, the same B-number,
             // so control follows the copy.
             return alt({one("djn.b $ -4..0, ? H"),
                         seq({one("mov.i (<>{) -4..0, < 1"), one("djn.f @ 0, ? H")}),
                         seq({one("mov.i (<>{) -7..0, < 1"), one("jmz.a @ 0, $ H")}),
                         seq({one("mov.i (<>{) -7..0, < 1"), one("jmp.b @ 0, ? H")})});
         },
         {}},
        {"stepBomber", stepBomber, 4, 4, 0,
         [] {
             // In the second form the add raises the A-number of the jmp by step before the jmp
             // runs. With step 267 the range -269..-266 becomes -2..1, which from the third
             // instruction means the first to the fourth.
             return alt({seq({one("spl.b # H, ? H"), one("spl.b $ 2*step+2, ? H"), one("spl.b $ step+1, ? H"),
                              stepBombShape()}),
                         seq({one("spl.b # H, ? H"), one("add.a # step, $ 1"),
                              one("jmp.b $ -step-2..-step+1, ? H"), stepBombShape()}),
                         seq({incrementingHead(), one("djn.f $ -2, ? H")})});
         },
         {}},
        {"bombLoop", bombLoop, 5, 5, 0,
         [] {
             // In the first form p and p-1 name one source cell, as the second mov stands one
             // further on: p = 7 gives 1 + 7 and 2 + 6, both 8. Their targets * 2 and @ 1 are the
             // A- and B-number of the third instruction, which the add then moves.
             return alt({seq({one("mov.i $ p, * 2"), one("mov.i $ p-1, @ 1"), one("mov.i $ H, @ H"),
                              one("add.f#44 $ 2..6, $ -1"), closingDjn(-4)}),
                         seq({one("spl.b # 1, $ H"), one("add.ab # H, $ 1"), one("mov.i $ 0..9, > H"),
                              one("mov.i $ -3, @ -1"), closingDjn(-3)}),
                         seq({incrementingHead(), one("djn.f $ -2, ? H")}),
                         seq({incrementingHead(), closingDjn(-2)}),
                         seq({one("mov.i $ 2E, (<>{}) 1"), one("spl.b $ -1, ? H"), one("add.ab # H, $ -1"),
                              closingDjn(-2)})});
         },
         {{"p", {1, evoLen}}}},
        {"clearLoop", clearLoop, 4, 4, 0,
         [] {
             // Counted from the mov as 1, > p and > p-1 both use the cell 1 + p as pointer. When
             // the dat overwrites that cell, its B-number 3-p points to 1 + p + 3 - p = 4, the
             // first cell after the dat. Offsets are relative, so the optional spl in front
             // changes nothing.
             return seq({optional(one("spl.b # H, ? H")), one("mov.i $ 2, > p"), one("djn.f $ -1, > p-1"),
                         one("dat.f < H, $ 3-p")});
         },
         {{"p", {-7, 0}}}},
        {"scanLoop", scanLoop, 5, 5, 0,
         [] {
             // In the last form mov.x has the same cell as source and target, which swaps the A-
             // and B-number of the mov two back. The third form ends with a djn that returns to
             // its first instruction, 4 back from the fifth.
             return alt({seq({one("add.ab # H, $ 1"), one("jmz.f $ -4..-1, ? H")}),
                         seq({one("add.f $ 3..12, $ 1"), one("sne.i (<>{}) H, (<>{}) H"),
                              alt({one("jmp.b $ -5..-2, ? H"), one("djn.f $ -5..-2, ? H")})}),
                         seq({one("mov.i $ 5, > 5"), one("add.f $ 4..8, $ 1"), one("sne.i ? H, ? H"),
                              one("mov.b $ -1, @ -3"), one("djn.b $ -4, # H")}),
                         seq({one("sub.x $ 3..12, $ 1"), one("mov.i } H, $ H"), one("jmz.f $ -2, { -1"),
                              optional(one("mov.x $ -2, $ -2"))})});
         },
         {}},
        {"djnClear", djnClear, 3, 3, 0,
         [] {
             // Both movs of the longer form copy cell 4, just past the block, and share the
             // pointer cell -1-p: for p = 0, 1 - 2 and 2 - 3 are both -1. One uses its B-number
             // and the other its A-number, so the two clears do not disturb each other's pointer.
             return alt({seq({one("mov.i $ 2, ? -5..-1"), one("djn.b $ -9..0, # 0..39")}),
                         seq({one("mov.i $ 3, (<>) -2-p"), one("mov.i $ 2, ({}) -3-p"),
                              one("djn.b $ -4..-3, # 0..99")})});
         },
         {{"p", {0, 1}}}},
        {"twinClear", twinClear, 6, 6, 0,
         [] {
             // Each carrier restarts the pointer one cell beyond itself when it lands on the
             // pointer cell 1 + p: the fourth instruction has 4-p and so points to 5, the fifth
             // has 5-p and points to 6. A wrong constant here would restart the clear in the wrong
             // place.
             return alt({seq({optional(one("spl.b # H, ? H")), one("mov.i @ 2, > p"), one("mov.i @ 1, > p-1"),
                              one("djn.f $ -2, { 2"), one("dat.f # -14..-5, $ 4-p"),
                              alt({one("spl.b # -14..-5, $ 5-p"), one("jmp.b # -14..-5, $ 5-p")})}),
                         seq({one("add.a # 2..2*H+2, $ 3"), one("mov.i @ -1, { 2"), one("jmp.b $ -2, $ H"),
                              one("spl.b # 0..9, # 0..9")})});
         },
         {{"p", {-7, 0}}}},
        {"launchBomber", launchBomber, 5, 5, 0,
         [] {
             // The add brings the A-number of the jmp from -step to 1, with step 267 from -267 by
             // 268, so the first jump enters the bomb right after it.
             return seq({one("spl.b $ 0, > 1"), one("mov.i $ 3, $ 3"), one("add.a # step+1, $ 1"),
                         one("jmp.b $ -step, ? H"), stepBombShape()});
         },
         {}},
        {"copyJump", copyJump, 4, 4, 0,
         [] {
             // The block may decline to append anything, hence nothing() as the last choice.
             return alt({seq({one("spl.b $ H, ? H"), one("mov.i } 3, } -1"), one("mov.i { 2, { 1"),
                              one("jmp.b $ H, ? H")}),
                         seq({one("mov.i } 2, } 1"), one("jmp.b $ H, ? H")}),
                         seq({one("mov.i > 1, } 1"), one("jmp.b $ H, $ 1")}), nothing()});
         },
         {}},
        {"decrementLoop", decrementLoop, 4, 4, 0,
         [] {
             // All three offsets meet in one pointer cell, -q counted from the mov as 1: for q = 4
             // they are -5, -6 and -7 from positions 1, 2 and 3, each giving -4. The mov's target
             // field, { 3 or < 3, matches the field in which the last instruction holds its H.
             return alt({seq({one("mov.i < -1-q, { 3"), one("jmn $ -1-q, $ -2-q"), one("spl.b > -3-q, ? H"),
                              one("jmz $ H, * 0")}),
                         seq({one("mov.i < -1-q, < 3"), one("jmn $ -1-q, $ -2-q"), one("spl.b $ -3-q, $ H"),
                              one("jmn.a @ 0, $ H")})});
         },
         {{"q", {0, 8}}}},
        {"delayLoop", delayLoop, 1, 1, 0, [] { return one("djn.b $ 0, # 1..15"); }, {}},
        {"stepBomb", stepBomb, 1, 1, 0, [] { return stepBombShape(); }, {}},
        {"pointerMov", pointerMov, 1, 1, 0, [] { return one("mov.ab # k, ? k"); }, {{"k", {0, 2 * evoLen - 1}}}},
    };
}

// For every block: seeds 1..250, room from the block's minimum to nine beyond it, two
// warrior lengths (so that the ranged and wide widths differ in both).
TEST(ConstructBlockShapes, EveryBlockAppendsOnlyItsShapesWithinTheRoom) {
    for (int evoLen : {20, 100}) {
        for (const BlockCase& c : blockCases(evoLen)) {
            const Node tree = c.shape();
            int calls = 0;
            for (int extra = 0; extra <= 9; ++extra) {
                const int free = c.minFree + extra;
                for (std::uint64_t seed = 1; seed <= 250; ++seed) {
                    // The factor is larger than any room used here, so no two pairs of seed and
                    // room give one block the same random stream.
                    BlockHarness h(mixedWeights(evoLen), seed * 7919 + static_cast<std::uint64_t>(free));
                    bool clean = false;
                    const auto appended = h.run(c.block, free, clean);
                    ++calls;
                    ASSERT_TRUE(clean) << c.name << " free " << free << " seed " << seed;
                    ASSERT_LE(static_cast<int>(appended.size()), c.maxLength) << c.name;
                    ASSERT_LE(static_cast<int>(appended.size()), free - c.reserve) << c.name << " free " << free;
                    ASSERT_TRUE(matches(tree, appended, h.environment(), c.domains))
                        << c.name << " evoLen " << evoLen << " free " << free << ": " << describe(appended);
                }
            }
            // Ten amounts of room times 250 seeds; this catches a loop that was cut short.
            EXPECT_EQ(calls, 2500) << c.name;
        }
    }
}

// The shapes accept what they should and refuse near misses, so the test above can fail.
TEST(ConstructBlockShapes, MatcherRefusesNearMisses) {
    BlockHarness h(mixedWeights(20));
    const auto env = h.environment();  // halfCore 400, evoLen 20, step 267
    const Domains p{{"p", {-7, 0}}};
    const Node clear = seq({one("mov.i $ 2, > p"), one("djn.f $ -1, > p-1"), one("dat.f < H, $ 3-p")});
    // Fields are opcode, A-mode, A-value, B-mode and B-value. With p = -7 the second pointer must
    // be -8 and the end value 3 + 7 = 10.
    const std::vector<Instruction> good = {{2, 1, 2, 5, -7}, {6, 1, -1, 5, -8}, {10, 4, 17, 1, 10}};
    EXPECT_TRUE(matches(clear, good, env, p));
    auto wrongPointer = good;
    wrongPointer[1].bValue = -7;
    EXPECT_FALSE(matches(clear, wrongPointer, env, p));
    auto wrongEnd = good;
    wrongEnd[2].bValue = 9;
    EXPECT_FALSE(matches(clear, wrongEnd, env, p));
    // These values agree with each other for p = 1 (1, 0 and 2), so only the domain -7..0 can
    // refuse them.
    auto outOfDomain = good;
    outOfDomain[0].bValue = 1;
    outOfDomain[1].bValue = 0;
    outOfDomain[2].bValue = 2;
    EXPECT_FALSE(matches(clear, outOfDomain, env, p));
    // H ends at half the core size, 400 here, so 401 is the first value too large.
    EXPECT_FALSE(matches(one("dat.f < H, $ 0"), {{10, 4, 401, 1, 0}}, env));
    EXPECT_FALSE(matches(one("mov.i $ 0, $ 0"), {{11, 1, 0, 1, 0}}, env));  // the far mov is another entry
    EXPECT_TRUE(matches(one("add.f#44 $ -2, $ -1"), {{44, 1, -2, 1, -1}}, env));
    EXPECT_FALSE(matches(one("add.f $ -2, $ -1"), {{44, 1, -2, 1, -1}}, env));
    EXPECT_FALSE(matches(repeat(2, 4, one("spl.b $ 0, } 0")), {{1, 1, 0, 7, 0}}, env));
}

}  // namespace

namespace {

TEST(ConstructBlockShapes, NamedEntriesHaveTheirTexts) {
    using namespace tessaro::entry;
    struct Row {
        int index;
        const char* text;
        // True when no smaller index has the same text. A shape written by text alone means that
        // lowest entry, so the second mov.i and add.f entries must be known as exceptions.
        bool lowest;
    };
    const Row rows[] = {
        {splB, "spl.b ", true},  {movI, "mov.i ", true},   {addF, "add.f ", true},  {sneI, "sne.i ", true},
        {seqI, "seq.i ", true},  {djnF, "djn.f ", true},   {djnB, "djn.b ", true},  {jmnF, "jmn.f ", true},
        {jmpB, "jmp.b ", true},  {datF, "dat.f ", true},   {movIFar, "mov.i ", false}, {jmzF, "jmz.f ", true},
        {addAB, "add.ab", true}, {jmzA, "jmz.a ", true},   {movB, "mov.b ", true},  {addA, "add.a ", true},
        {jmnA, "jmn.a ", true},  {movX, "mov.x ", true},   {movAB, "mov.ab", true}, {addFSecondEntry, "add.f ", false},
        {subX, "sub.x ", true},  {jmn, "jmn   ", true},    {jmz, "jmz   ", true},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(tessaro::opcodeText(r.index), r.text) << r.index;
        int first = 0;
        // The scan stops at the first hit. A text found nowhere leaves first at 0, which equals no
        // valid index.
        for (int i = 1; i <= tessaro::opcodeCount && first == 0; ++i) {
            if (tessaro::opcodeText(i) == r.text) first = i;
        }
        EXPECT_EQ(first == r.index, r.lowest) << r.index;
    }
    EXPECT_EQ(tessaro::modeText(direct), "$");
    EXPECT_EQ(tessaro::modeText(indirectB), "@");
    EXPECT_EQ(tessaro::modeText(immediate), "#");
    EXPECT_EQ(tessaro::modeText(predecB), "<");
    EXPECT_EQ(tessaro::modeText(postincB), ">");
    EXPECT_EQ(tessaro::modeText(predecA), "{");
    EXPECT_EQ(tessaro::modeText(postincA), "}");
    EXPECT_EQ(tessaro::modeText(indirectA), "*");
}

}  // namespace
