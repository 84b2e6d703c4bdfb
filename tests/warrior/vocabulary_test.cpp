// Tests of the vocabulary tables, the filler instruction and the derived value ranges.
// The table entries checked are the ones other rules depend on by index.
#include <gtest/gtest.h>

#include <set>

#include "settings/settings.h"
#include "warrior/vocabulary.h"

namespace tessaro {
namespace {

// Entries are numbered from 1 while the array starts at 0, hence index - 1. The blanks that pad
// short names count towards the six characters. Numbers just outside the table, 0 and 59, give an
// empty text.
TEST(Vocabulary, OpcodeTableHas58SixCharacterTexts) {
    ASSERT_EQ(OpcodeTable.size(), 58u);
    for (const OpcodeEntry& entry : OpcodeTable) EXPECT_EQ(entry.text.size(), 6u) << "'" << entry.text << "'";
    // Every entry by index; repeated texts included, since rules pick entries by index.
    const std::string_view expected[58] = {
        "spl.b ", "mov.i ", "add.f ", "sne.i ", "seq.i ", "djn.f ", "djn.b ", "jmn.f ", "jmp.b ", "dat.f ",  // 1-10
        "mov.i ", "jmz.f ", "add.ab", "jmz.a ", "mov.b ", "add.a ", "spl.a ", "spl.b ", "spl.x ", "spl.f ",  // 11-20
        "spl.ab", "jmn.a ", "mov.a ", "mov.x ", "mov.f ", "mov.ab", "mov.ba", "spl   ", "spl   ", "spl   ",  // 21-30
        "spl   ", "spl   ", "spl   ", "mov   ", "mov   ", "mov   ", "mov   ", "mov   ", "mov   ", "mov   ",  // 31-40
        "mov   ", "dat   ", "dat   ", "add.f ", "sub.x ", "mul   ", "div   ", "mod   ", "jmp   ", "jmn   ",  // 41-50
        "jmz   ", "seq   ", "sne   ", "slt   ", "djn   ", "djn.a ", "djn.x ", "nop   ",                      // 51-58
    };
    for (int index = 1; index <= 58; ++index) EXPECT_EQ(opcodeText(index), expected[index - 1]) << "entry " << index;
    EXPECT_EQ(opcodeText(0), "");
    EXPECT_EQ(opcodeText(59), "");
}

// The 16 repeats are one each of "spl.b ", "mov.i ", "add.f " and "dat   ", five of "spl   " and
// seven of "mov   ", and 58 - 16 = 42. Dropping a repeat would renumber the entries after it.
TEST(Vocabulary, OpcodeTableRepeatsTexts) {
    std::set<std::string_view> distinct;
    for (const OpcodeEntry& entry : OpcodeTable) distinct.insert(entry.text);
    EXPECT_EQ(distinct.size(), 42u);
    int plainMov = 0;
    for (const OpcodeEntry& entry : OpcodeTable) plainMov += entry.text == "mov   ";
    EXPECT_EQ(plainMov, 8);
}

// Entries 9 and 10 repeat "$", so an even draw over the whole table would pick that symbol three
// times in ten.
TEST(Vocabulary, ModeTable) {
    const std::string_view expected[] = {"$", "@", "#", "<", ">", "{", "}", "*", "$", "$"};
    ASSERT_EQ(ModeTable.size(), 10u);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(modeText(i), expected[i - 1]) << i;
    EXPECT_EQ(modeText(11), "");
}

TEST(Vocabulary, FillerIsDatZeroZero) {
    EXPECT_EQ(opcodeText(fillerInstruction.opcode), "dat.f ");
    EXPECT_EQ(fillerInstruction, (Instruction{10, 1, 0, 1, 0}));
}

// The odd sizes tell the rounding apart from plain division: 801 halves to 400.5 and goes down to
// 400, while 803 halves to 401.5 and goes up to 402. Negative input follows the same rule, so -5
// gives -2.
TEST(Vocabulary, HalfCoreRoundsHalvesToEven) {
    const std::pair<int, int> cases[] = {{800, 400}, {801, 400}, {799, 400}, {803, 402}, {80, 40},
                                         {0, 0},     {1, 0},     {3, 2},     {-3, -2},   {-5, -2}};
    for (auto [core, half] : cases) EXPECT_EQ(halfCoreOf(core), half) << core;
}

// Near entries range over twice the warrior length, 2 * 100 = 200, and far ones over half the
// core, 800 / 2 = 400. This is where entries 2 and 11 differ although both read "mov.i ". The form
// taking Settings follows the same rule, with 2 * 20 = 40 and 8000 / 2 = 4000.
TEST(Vocabulary, ValueRanges) {
    const FieldRanges ranges = makeFieldRanges(800, 100);
    EXPECT_EQ(ranges.halfCore, 400);
    for (int entry : {1, 2, 6, 7, 8, 9, 12}) EXPECT_EQ(ranges.valueRange(entry), 200) << entry;
    for (int entry : {3, 4, 5, 10, 11}) EXPECT_EQ(ranges.valueRange(entry), 400) << entry;
    // Every other entry has no value range, and neither has an index outside the table.
    for (int entry = 13; entry <= 58; ++entry) EXPECT_EQ(ranges.valueRange(entry), 0) << entry;
    EXPECT_EQ(ranges.valueRange(0), 0);
    EXPECT_EQ(ranges.valueRange(59), 0);

    Settings settings;
    settings.coreSize = 8000;
    settings.evoLen = 20;
    const FieldRanges fromSettings = makeFieldRanges(settings);
    EXPECT_EQ(fromSettings.valueRange(entry::movI), 40);
    EXPECT_EQ(fromSettings.valueRange(entry::movIFar), 4000);
}

// Position 5 of a warrior of length 5 is the last element of instructions, and position 6 throws
// instead of growing the warrior.
TEST(Warrior, HoldsEvoLenZeroedInstructionsFromPositionOne) {
    Warrior warrior(5);
    ASSERT_EQ(warrior.length(), 5);
    EXPECT_EQ(warrior.at(1), Instruction{});
    warrior.at(5) = fillerInstruction;
    EXPECT_EQ(warrior.instructions.back(), fillerInstruction);
    EXPECT_EQ(warrior.generation, 0);
    EXPECT_THROW(warrior.at(6), std::out_of_range);
}

}  // namespace
}  // namespace tessaro
