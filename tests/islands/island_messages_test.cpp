// The messages between islands: a migrant and a report come back whole from their bytes, and a
// damaged message decodes to nothing.
#include <gtest/gtest.h>

#include "islands/island_messages.h"

namespace tessaro {
namespace {

// Migrants and reports are encoded to bytes, decoded again and compared field by field, and
// altered bytes are expected to give an empty optional. Both decoders must consume the message
// exactly, neither running past its end nor leaving bytes over. The sample values are picked to
// strain the format, with separators inside texts, a negative number and one beyond 32 bits.
TEST(IslandMessages, MigrantComesBackWhole) {
    const Migrant sent{2, 37, "Evo 37", 5, ";redcode\r\n;name Evo 37\r\nmov.i  $ 0 ,$ 1\r\nend\r\n"};
    const std::optional<Migrant> got = decodeMigrant(encodeMigrant(sent));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->fromIsland, 2);
    EXPECT_EQ(got->species, 37);
    EXPECT_EQ(got->name, "Evo 37");
    EXPECT_EQ(got->generation, 5);
    EXPECT_EQ(got->text, sent.text);
}

TEST(IslandMessages, ReportComesBackWhole) {
    // The value 123456789012 does not fit in 32 bits, so cycles needs a 64-bit path through both
    // directions. The warrior text contains colons and newlines, which also serve as separators in
    // the messages, so it survives only if its end is found by length and not by searching for a
    // separator.
    const IslandReport sent{.island = 3, .machine = "node:7", .hillAge = -1, .cycles = 123456789012, .admissions = 44,
                            .threads = 5, .migrantsFought = 9, .migrantsAdmitted = 4, .topScore = 87.5f,
                            .bestName = "Evo 12", .bestFile = "Evo12.red", .stopped = true, .failed = false,
                            .topWarrior = std::string("12:colons\nand lines\n"),
                            .progress = {{1700000000, 50.25f}, {1700000060, 87.5f}}};
    const std::optional<IslandReport> got = decodeReport(encodeReport(sent));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->island, 3);
    EXPECT_EQ(got->machine, "node:7");
    EXPECT_EQ(got->hillAge, -1);
    EXPECT_EQ(got->cycles, 123456789012);
    EXPECT_EQ(got->admissions, 44);
    EXPECT_EQ(got->threads, 5);
    EXPECT_EQ(got->migrantsFought, 9);
    EXPECT_EQ(got->migrantsAdmitted, 4);
    EXPECT_FLOAT_EQ(got->topScore, 87.5f);
    EXPECT_EQ(got->bestName, "Evo 12");
    EXPECT_EQ(got->bestFile, "Evo12.red");
    EXPECT_TRUE(got->stopped);
    EXPECT_FALSE(got->failed);
    ASSERT_TRUE(got->topWarrior);
    EXPECT_EQ(*got->topWarrior, *sent.topWarrior);
    ASSERT_EQ(got->progress.size(), 2u);
    EXPECT_EQ(got->progress[1].time, 1700000060);
    EXPECT_FLOAT_EQ(got->progress[0].topScore, 50.25f);

    // Only the island is set. An absent warrior must come back as absent, not as an empty text,
    // because a receiver can tell the two apart.
    IslandReport bare;
    bare.island = 1;
    const std::optional<IslandReport> plain = decodeReport(encodeReport(bare));
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->topWarrior);
    EXPECT_TRUE(plain->progress.empty());
}

TEST(IslandMessages, DamagedMessagesDecodeToNothing) {
    const std::string migrant = encodeMigrant(Migrant{1, 2, "Evo 2", 0, "text"});
    const std::string report = encodeReport(IslandReport{});
    // The last entry shows the layout: numbers end with a newline and texts carry their length and
    // a colon in front. There 999 bytes are announced for the name but far fewer follow. The entry
    // before it puts "x" in place of the first number.
    const std::vector<std::string> damaged = {
        "",
        migrant.substr(0, migrant.size() - 1),  // cut short
        migrant + "x",                          // trailing bytes
        "x\n" + migrant.substr(2),              // not a number
        "1\n2\n999:Evo 2\n0\n4:text",           // a length past the end
    };
    for (const std::string& bytes : damaged) EXPECT_FALSE(decodeMigrant(bytes)) << bytes;
    // The untouched report has to decode, otherwise the two refusals below would prove nothing
    // about the damage.
    EXPECT_TRUE(decodeReport(report));
    EXPECT_FALSE(decodeReport(report.substr(0, report.size() - 2)));
    // The extra line is a well-formed number, yet it is refused because the report has already
    // ended.
    EXPECT_FALSE(decodeReport(report + "7\n"));
}

}  // namespace
}  // namespace tessaro
