// Table tests of the leading-number reader and of the rounding rules.
// Covers signs, points, exponents with E or D, &H/&O/&B, garbage and saturation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "text/number_reader.h"
#include "text/rounding.h"

namespace tessaro {
namespace {

// Checks how text becomes a number and how a double becomes a whole number. The reader tests cover
// the value read, whether a number is present at all, overflow and long digit runs; the rounding
// tests compare the tie rules and the limits of 32 bits. The readInt32 test joins the two steps,
// reading first and rounding afterwards.
struct NumberCase {
    std::string text;
    double value;
};

// Reading stops at the first character that cannot continue the number, and what was read so far
// counts: "1.5.3" gives 1.5, "3e+" gives 3, and "&B102" stops before the 2 and gives binary 10,
// which is 2. Text without a number gives 0.
TEST(NumberReader, ReadsTheLeadingNumber) {
    const NumberCase cases[] = {
        NumberCase{"10", 10}, NumberCase{"  10", 10}, NumberCase{"\t 7", 7},
        NumberCase{"-3", -3}, NumberCase{"+4", 4}, NumberCase{"12.5", 12.5},
        NumberCase{".5", 0.5}, NumberCase{"5.", 5}, NumberCase{"-.25", -0.25},
        NumberCase{"1e3", 1000}, NumberCase{"1E+3", 1000}, NumberCase{"25e-1", 2.5},
        NumberCase{"1d2", 100}, NumberCase{"1D-2", 0.01}, NumberCase{"2.5E", 2.5},
        NumberCase{"3e+", 3}, NumberCase{"7 apples", 7}, NumberCase{"1.5.3", 1.5},
        NumberCase{"12abc", 12}, NumberCase{"0.02", 0.02}, NumberCase{"123.456789", 123.456789},
        NumberCase{"&H1F", 31}, NumberCase{"&hff", 255}, NumberCase{"  &O17", 15},
        NumberCase{"&B101", 5}, NumberCase{"&H", 0}, NumberCase{"&B102", 2}, NumberCase{"&X1", 0},
        NumberCase{"", 0}, NumberCase{"   ", 0}, NumberCase{"abc", 0}, NumberCase{"-", 0},
        NumberCase{".", 0}, NumberCase{"+.", 0}, NumberCase{"e5", 0}, NumberCase{"(none)", 0},
        NumberCase{"- 5", 0}, NumberCase{"1e-400", 0}, NumberCase{"000123", 123},
    };
    for (const NumberCase& c : cases) {
        // EXPECT_DOUBLE_EQ accepts a difference of up to four units in the last place, so the last
        // bit is not pinned.
        EXPECT_DOUBLE_EQ(readNumber(c.text), c.value) << "text: [" << c.text << "]";
    }
}

// Whether a text holds a number at all: what tells a simulator's result from its error message.
TEST(NumberReader, HasLeadingNumber) {
    // readNumber returns 0 for "&H" as well as for "0", so the value alone cannot show that a
    // number was there. "0e" counts because its digit comes before the incomplete exponent.
    const struct {
        const char* text;
        bool number;
    } cases[] = {
        {"37 5", true},   {"  \t0", true},  {"-3", true},     {"+.5", true},  {".5", true},      {"5.", true},
        {"&H1F", true},   {"&b1", true},    {"0e", true},     {"", false},    {"   ", false},    {"-", false},
        {"+.", false},    {".", false},     {"- 5", false},   {"e5", false},  {"&H", false},     {"&HG", false},
        {"&B2", false},   {"&X1", false},   {"(none)", false}, {"Error: cannot open tmp.red", false},
    };
    for (const auto& c : cases) EXPECT_EQ(hasLeadingNumber(c.text), c.number) << "text: [" << c.text << "]";
}

TEST(NumberReader, OverflowReadsAsInfinity) {
    EXPECT_TRUE(std::isinf(readNumber("1e400")));
    // This exponent is too large for a 64-bit integer, so the reader has to cope with more
    // exponent digits than it could store. The sign must survive the overflow, hence the separate
    // check.
    EXPECT_LT(readNumber("-1e99999999999999999999"), 0.0);
    EXPECT_TRUE(std::isinf(readNumber("-1e99999999999999999999")));
}

TEST(NumberReader, LongDigitRunsKeepDoublePrecision) {
    EXPECT_DOUBLE_EQ(readNumber("0.1000000000000000000000000001"), 0.1);
    // Leading zeros must not use up the digits that carry the value.
    EXPECT_DOUBLE_EQ(readNumber(std::string(300, '0') + "42"), 42.0);
}

struct RoundCase {
    double value;
    std::int32_t even;
    std::int32_t floor;
};

// The two columns differ on ties and negatives: -0.5 rounds to 0 but floors to -1. The value just
// below 0.5 catches rounding done by adding 0.5, because that sum becomes 1.0 in a double. Results
// beyond 32 bits stop at the nearest limit, and NaN gives 0.
TEST(Rounding, RoundsHalfToEvenAndFloors) {
    const RoundCase cases[] = {
        RoundCase{2.5, 2, 2}, RoundCase{3.5, 4, 3}, RoundCase{12.5, 12, 12}, RoundCase{13.5, 14, 13},
        RoundCase{0.5, 0, 0}, RoundCase{1.5, 2, 1}, RoundCase{-0.5, 0, -1}, RoundCase{-1.5, -2, -2},
        RoundCase{-2.5, -2, -3}, RoundCase{2.4999, 2, 2}, RoundCase{2.5001, 3, 2},
        RoundCase{-2.6, -3, -3}, RoundCase{0.0, 0, 0}, RoundCase{100.0, 100, 100},
        RoundCase{0.49999999999999994, 0, 0},
        RoundCase{2147483647.4, 2147483647, 2147483647},
        RoundCase{1e12, 2147483647, 2147483647}, RoundCase{-1e12, -2147483647 - 1, -2147483647 - 1},
        RoundCase{std::numeric_limits<double>::infinity(), 2147483647, 2147483647},
        RoundCase{std::numeric_limits<double>::quiet_NaN(), 0, 0},
    };
    for (const RoundCase& c : cases) {
        EXPECT_EQ(roundToInt32(c.value), c.even) << c.value;
        EXPECT_EQ(floorToInt32(c.value), c.floor) << c.value;
    }
}

TEST(Rounding, HalfEvenOnDoublesAndHalfAwayFromZero) {
    // The value is 2^52 + 1, where doubles are a whole 1 apart, so adding 0.5 first would yield
    // the next even number.
    EXPECT_EQ(roundHalfEven(4503599627370497.0), 4503599627370497.0);  // already whole
    EXPECT_EQ(roundHalfEven(-3.5), -4.0);
    EXPECT_EQ(roundHalfAwayFromZero(2.5), 3.0);
    EXPECT_EQ(roundHalfAwayFromZero(-2.5), -3.0);
    EXPECT_EQ(roundHalfAwayFromZero(2.4), 2.0);
}

// 12.5 and 13.5 give 12 and 14, which shows that ties go to the even number here too.
TEST(NumberReader, ReadInt32RoundsTheLeadingNumber) {
    EXPECT_EQ(readInt32(" 12.5"), 12);
    EXPECT_EQ(readInt32("13.5"), 14);
    EXPECT_EQ(readInt32("junk"), 0);
    EXPECT_EQ(readInt32("1e10"), 2147483647);
    EXPECT_EQ(readInt32("&HFF"), 255);
}

}  // namespace
}  // namespace tessaro
