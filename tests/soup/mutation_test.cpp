// Tests of the mutation operators: the opcode choice (uniform, by sweeps, the zero-weight fallback),
// the mode and value draws, pinned passes for scripted draws (insertion and deletion included),
// and the random warrior.
#include <gtest/gtest.h>

#include "soup/mutation.h"
#include "soup_harness.h"
#include "warrior/random_draws.h"
#include "warrior/vocabulary.h"

namespace tessaro {
namespace {

using testing::line;
using testing::soupSettings;
using testing::texts;

// Every value of the script, then nothing left.
void expectScriptUsed(const RandomSource& random) { EXPECT_EQ(random.scriptLeft(), 0u); }

TEST(Mutation, UniformOpcodeChoiceCoversTheTable) {
    const Settings settings = soupSettings();
    RandomSource random(1);
    random.script({0.0, 0.5, 0.9999});
    EXPECT_EQ(chooseOpcode(random, settings), 1);
    EXPECT_EQ(chooseOpcode(random, settings), 30);
    EXPECT_EQ(chooseOpcode(random, settings), 58);
}

TEST(Mutation, WeightedChoiceTakesTheLastSuccessAndRepeatsEmptySweeps) {
    Settings settings = soupSettings();
    settings.mutByProb = 1;
    settings.datWeight = 0;
    settings.movWeight = 30000;  // threshold 10000 for entries 2, 11 and 15: u below 0.5
    RandomSource random(1);
    // Sweep one: entry 11 alone succeeds.
    random.script({0.9, 0.9, 0.1, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9});
    EXPECT_EQ(chooseOpcode(random, settings), 11);
    expectScriptUsed(random);
    // An empty sweep, then one where entries 2 and 15 succeed: the later one wins.
    std::vector<double> draws(16, 0.9);
    draws.insert(draws.end(), {0.9, 0.1, 0.9, 0.2, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9, 0.9});
    random.script(draws);
    EXPECT_EQ(chooseOpcode(random, settings), 15);
    expectScriptUsed(random);
}

TEST(Mutation, WeightedChoiceEdges) {
    Settings settings = soupSettings();
    settings.mutByProb = 1;
    RandomSource random(3);
    // Only datWeight positive (the default 100): always dat.f.
    for (int i = 0; i < 200; ++i) ASSERT_EQ(chooseOpcode(random, settings), 10);
    // Every threshold at 20000 or more: every test succeeds, the last entry wins.
    settings.splWeight = settings.sneWeight = settings.seqWeight = settings.jmnWeight = settings.jmpWeight = 20000;
    settings.datWeight = 20000;
    settings.movWeight = settings.addWeight = 60000;
    settings.djnWeight = settings.jmzWeight = 40000;
    for (int i = 0; i < 50; ++i) ASSERT_EQ(chooseOpcode(random, settings), 10);
    // No positive weight: the uniform choice instead of a sweep that never ends.
    Settings none = soupSettings();
    none.mutByProb = 1;
    none.datWeight = 0;
    random.script({0.5});
    EXPECT_EQ(chooseOpcode(random, none), 30);
    expectScriptUsed(random);
}

TEST(Mutation, ModeAndValueDraws) {
    const Settings settings = soupSettings();  // coreSize 80, evoLen 3, bigNum 0.5
    RandomSource random(1);
    random.script({0.0, 0.85, 0.999});
    EXPECT_EQ(drawModeEntry(random), 1);
    EXPECT_EQ(drawModeEntry(random), 9);
    EXPECT_EQ(drawModeEntry(random), 10);
    random.script({0.1, 0.999, 0.1, 0.0, 0.6, 0.0, 0.6, 0.999});
    EXPECT_EQ(drawValue(random, settings), 79);
    EXPECT_EQ(drawValue(random, settings), 0);
    EXPECT_EQ(drawValue(random, settings), -3);
    EXPECT_EQ(drawValue(random, settings), 2);
    expectScriptUsed(random);
}

Settings halfRates() {
    Settings settings = soupSettings();
    settings.instrRate = settings.addrRate = settings.dataRate = 0.5f;
    settings.insertRate = settings.deleteRate = settings.swapRate = 0.5f;
    settings.dupLine = 0.5f;
    return settings;
}

constexpr double no = 0.9;   // a test that fails at every threshold of halfRates
constexpr double yes = 0.1;  // a test that succeeds

TEST(Mutation, PinnedPassWithInsertionByCopyInsertionAtTheEndAndDeletion) {
    const Settings settings = halfRates();
    Warrior warrior(3);
    warrior.at(1) = line(2, 1, 0, 1, 1);   // mov.i  $ 0 ,$ 1
    warrior.at(2) = line(3, 3, 4, 2, 2);   // add.f  # 4 ,@ 2
    warrior.at(3) = line(10, 1, 0, 1, 0);  // dat.f  $ 0 ,$ 0
    warrior.generation = 6;
    RandomSource random(1);
    random.script({
        // Line 1: no insertion, no deletion, no swap; opcode 11 (mov.i again: no change); mode 9 ($ again:
        // no change); A-value steps down to -1; no B-mode; B-value drawn from the core: 40.
        no, no, no, yes, 10.5 / 58, yes, 0.85, yes, yes, yes, no, yes, no, yes, 0.5,
        // Line 2: insertion by copy of line 1 (five fields differ from add.f # 4 ,@ 2); swap of two equal lines.
        yes, yes, no, yes, no, no, no, no, no,
        // Line 3: insertion of a random spl.b @ -3 ,# 79 (five), then its deletion: the last line becomes
        // the random jmp.b $ 1 ,< 2 (one).
        yes, no, 0.0, 0.15, no, 0.0, 0.25, yes, 0.99,   //
        yes, 0.155, 0.0, yes, 0.015, 0.35, no, 0.99,    //
        no, no, no, no, no, no,
    });
    EXPECT_EQ(mutateCandidate(warrior, random, settings), 13);
    expectScriptUsed(random);
    EXPECT_EQ(texts(warrior.instructions, 3),
              (std::vector<std::string>{"mov.i  $ -1 ,$ 40", "mov.i  $ -1 ,$ 40", "jmp.b  $ 1 ,< 2"}));
    EXPECT_EQ(warrior.at(1).opcode, 2);  // the old index stays when the text is the same
    EXPECT_EQ(warrior.at(1).aMode, 1);
    EXPECT_EQ(warrior.generation, 7);
}

TEST(Mutation, PinnedPassWithRandomInsertionAndDeletionOnLineOne) {
    Settings settings = halfRates();
    settings.evoLen = 2;
    Warrior warrior(2);
    warrior.at(1) = line(4, 2, 7, 3, -7);  // sne.i  @ 7 ,# -7
    warrior.at(2) = line(5, 1, 1, 1, 1);   // seq.i  $ 1 ,$ 1 (pushed out by the insertion)
    RandomSource random(1);
    random.script({
        // Line 1: insertion (no copy draw on line 1): spl.b $ 40 ,$ 0 (five); deletion of that line, the old
        // line 1 moves up and the last line is the random dat.f $ 0 ,$ 0 (one); the swap draw of line 1 is
        // made but never swaps.
        yes, 0.0, 0.0, yes, 0.5, 0.0, yes, 0.0,  //
        yes, 0.17, 0.0, no, 0.5, 0.0, no, 0.5,   //
        yes, no, no, no, no, no,
        // Line 2: nothing.
        no, no, no, no, no, no, no, no,
    });
    EXPECT_EQ(mutateCandidate(warrior, random, settings), 6);
    expectScriptUsed(random);
    EXPECT_EQ(texts(warrior.instructions, 2), (std::vector<std::string>{"sne.i  @ 7 ,# -7", "dat.f  $ 0 ,$ 0"}));
}

TEST(Mutation, ZeroRatesChangeNothingButTheGeneration) {
    Settings settings = soupSettings();
    settings.mutRate = 0.0f;  // as read before the rate keys: every rate 0
    Warrior warrior(3);
    warrior.at(1) = line(1, 1, 0, 7, 0);
    warrior.at(2) = line(2, 1, 0, 1, 1);
    warrior.at(3) = line(9, 1, -2, 1, 0);
    const Warrior before = warrior;
    RandomSource random(11);
    EXPECT_EQ(mutateCandidate(warrior, random, settings), 0);
    EXPECT_EQ(warrior.instructions, before.instructions);
    EXPECT_EQ(warrior.generation, 1);
}

TEST(Mutation, ValueStepsFromZeroAndEveryPassKeepsEvoLenLines) {
    Settings settings = soupSettings();
    settings.dataRate = 1.0f;
    settings.incDec = 1.0f;
    Warrior warrior(3);
    for (std::int32_t p = 1; p <= 3; ++p) warrior.at(p) = line(10, 1, 0, 1, 0);
    RandomSource random(5);
    mutateCandidate(warrior, random, settings);
    for (const Instruction& i : warrior.instructions) {
        EXPECT_TRUE(i.aValue == 1 || i.aValue == -1);
        EXPECT_TRUE(i.bValue == 1 || i.bValue == -1);
    }
    // Insertions and deletions on every line: the list length stays evoLen, every field valid.
    settings = soupSettings(10, 2, 20);
    settings.insertRate = settings.deleteRate = settings.swapRate = settings.instrRate = 1.0f;
    settings.dupLine = 0.5f;
    Warrior big = makeRandomWarrior(1, random, settings);
    for (int pass = 0; pass < 20; ++pass) {
        mutateCandidate(big, random, settings);
        ASSERT_EQ(big.length(), 20);
        for (const Instruction& i : big.instructions) {
            ASSERT_FALSE(opcodeText(i.opcode).empty());
            ASSERT_FALSE(modeText(i.aMode).empty());
            ASSERT_FALSE(modeText(i.bMode).empty());
        }
    }
    EXPECT_EQ(big.generation, 20);
}

TEST(Mutation, RandomWarriorLengthsOriginAndFiller) {
    RandomSource random(9);
    const Settings shortSettings = soupSettings(10, 2, 3);
    random.script({0.0});
    const Warrior three = makeRandomWarrior(17, random, shortSettings);
    EXPECT_EQ(three.length(), 3);
    EXPECT_EQ(three.origin, "Random 17");
    EXPECT_EQ(three.generation, 0);

    const Settings settings = soupSettings(10, 2, 20);
    random.script({0.1});  // two lines drawn, raised to five
    const Warrior five = makeRandomWarrior(4, random, settings);
    ASSERT_EQ(five.length(), 20);
    for (std::int32_t p = 6; p <= 20; ++p) EXPECT_EQ(five.at(p), fillerInstruction) << p;
    random.script({0.62});  // thirteen lines
    const Warrior thirteen = makeRandomWarrior(4, random, settings);
    for (std::int32_t p = 14; p <= 20; ++p) EXPECT_EQ(thirteen.at(p), fillerInstruction) << p;
    int randomLines = 0;
    for (std::int32_t p = 1; p <= 13; ++p) randomLines += thirteen.at(p) == fillerInstruction ? 0 : 1;
    EXPECT_GE(randomLines, 12);  // a drawn line equal to the filler is possible, but not twice here
}

}  // namespace
}  // namespace tessaro
