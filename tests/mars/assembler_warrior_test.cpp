// The loaded warrior the assembler hands to the simulator: normalised fields, start offset,
// P-space pin, CMP spelling; and assembling on many threads at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "mars/assembler.h"
#include "mars/listing.h"

namespace {

// Operands come back reduced into 0 to coreSize - 1 and CMP comes back as SEQ, so the expected
// values differ from the source text. The pin line yields no instruction: three statements above
// end leave two in code, and "end go" gives start offset 1.
TEST(AssemblerWarrior, FieldsStartPinAndSpelling) {
    mars::MatchParameters params;
    params.coreSize = 80;
    params.maxLength = 5;
    const char* source =
        ";redcode-94\n;name Sample\n;author Someone\n;assert CORESIZE == 80\n"
        "        pin 7\n"
        "top     cmp.ab #-1, }81\n"
        "go      seq -81, <top\n"
        "        end go\n";
    mars::AssemblyResult result = mars::assembleWarrior(source, params);
    ASSERT_TRUE(result.ok) << mars::formatDiagnostics(result, "w.red");
    const mars::LoadedWarrior& w = result.warrior;
    EXPECT_EQ(w.name, "Sample");
    EXPECT_EQ(w.author, "Someone");
    ASSERT_EQ(w.code.size(), 2u);
    EXPECT_EQ(w.startOffset, 1);
    EXPECT_TRUE(w.hasPin);
    EXPECT_EQ(w.pin, 7);
    EXPECT_EQ(w.coreSize, 80);
    EXPECT_EQ(w.code[0].opcode, mars::Opcode::SEQ);
    EXPECT_EQ(w.code[0].modifier, mars::Modifier::AB);
    EXPECT_EQ(w.code[0].aMode, mars::Mode::Immediate);
    // In a core of 80, -1 becomes 79, and }81 below becomes 1.
    EXPECT_EQ(w.code[0].aValue, 79);
    EXPECT_EQ(w.code[0].bMode, mars::Mode::APostincrement);
    EXPECT_EQ(w.code[0].bValue, 1);
    EXPECT_EQ(w.code[1].opcode, mars::Opcode::SEQ);
    EXPECT_EQ(w.code[1].modifier, mars::Modifier::I);
    // -81 + 2 * 80 = 79.
    EXPECT_EQ(w.code[1].aValue, 79);
    EXPECT_EQ(w.code[1].bMode, mars::Mode::BPredecrement);
    // A label turns into a distance from the instruction using it: top is at 0 and go at 1, so the
    // operand is -1, stored as 79.
    EXPECT_EQ(w.code[1].bValue, 79);
    // Since CMP and SEQ share one opcode, this parallel vector is what still tells the two
    // spellings apart.
    ASSERT_EQ(w.writtenAsCmp.size(), 2u);
    EXPECT_TRUE(w.writtenAsCmp[0]);
    EXPECT_FALSE(w.writtenAsCmp[1]);
    // No ';assert' warning, no diagnostics at all.
    EXPECT_TRUE(result.diagnostics.empty());
}

TEST(AssemblerWarrior, DefaultsWithoutNameAuthorOrStart) {
    mars::MatchParameters params;
    mars::AssemblyResult result = mars::assembleWarrior(" dat 1\n", params);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.warrior.name, "Unknown");
    EXPECT_EQ(result.warrior.author, "Anonymous");
    EXPECT_EQ(result.warrior.startOffset, 0);
    EXPECT_FALSE(result.warrior.hasPin);
    // The source lacks an ';assert' line, and result.ok must stay true with this one diagnostic
    // because it is a warning. The size is asserted first so that indexing [0] is valid.
    ASSERT_EQ(result.diagnostics.size(), 1u);
    EXPECT_FALSE(result.diagnostics[0].isError);
}

// A line ending in '\' takes in the next one; on the last line of the file (where the
// reference never finishes) the end of the file ends the line.
TEST(AssemblerWarrior, ABackslashOnTheLastLineIsEndedByTheEndOfTheFile) {
    struct Case {
        const char* source;
        std::size_t length;
    };
    // In the third case the backslash ends a comment, so the jmp line joins that comment and only
    // spl is left: length 1. In the last one the operand 1 stands on the line after the backslash,
    // with CRLF line ends, and mov still counts as one instruction.
    const Case cases[] = {
        {";assert 1\n jmp 0 ;\\", 1},
        {";assert 1\n jmp 0 ;\\\n", 1},
        {";assert 1\n spl 0 ;\\\n jmp 0 ;\\\n", 1},
        {";assert 1\n spl 0\n jmp -1 \\", 2},
        {";assert 1\n spl 0\n mov 0, \\\r\n1 ;\\\r\n", 2},
    };
    mars::MatchParameters params;
    for (const Case& c : cases) {
        mars::AssemblyResult result = mars::assembleWarrior(c.source, params);
        ASSERT_TRUE(result.ok) << c.source << "\n" << mars::formatDiagnostics(result, "w.red");
        EXPECT_EQ(result.warrior.code.size(), c.length) << c.source;
        EXPECT_TRUE(result.diagnostics.empty()) << c.source << "\n" << mars::formatDiagnostics(result, "w.red");
    }
}

TEST(AssemblerWarrior, SameResultOnManyThreadsAtOnce) {
    mars::MatchParameters params;
    const std::string source =
        ";assert 1\nstep equ 4\ni for 20\nx&i mov.i $i*step, @x01+CURLINE\nrof\n jmp x05\n end x03\n";
    // Assembled before any thread starts, as the single-threaded result to compare with.
    const std::string expected = mars::formatListing(mars::assembleWarrior(source, params).warrior);
    std::vector<std::string> listings(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < listings.size(); ++t) {
        // Each thread writes only its own element of listings, which is never resized meanwhile,
        // so no lock is needed. t is captured by value because the loop goes on changing it.
        threads.emplace_back([&, t] {
            for (int k = 0; k < 50; ++k) listings[t] = mars::formatListing(mars::assembleWarrior(source, params).warrior);
        });
    }
    for (auto& thread : threads) thread.join();
    for (const auto& listing : listings) EXPECT_EQ(listing, expected);
    // Guards against eight equal but wrong listings: "end x03" starts at the third copy of the
    // loop body, where i * step = 3 * 4 = 12.
    EXPECT_NE(expected.find("START  MOV.I  $    12"), std::string::npos) << expected;
}

}  // namespace
