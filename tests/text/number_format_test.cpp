// Table tests of every number format: signed and plain integers, short real, long whole,
// the fixed patterns ###.## and ##, and the bench score text.
#include <gtest/gtest.h>

#include <string>

#include "text/number_format.h"

namespace tessaro {
namespace {

// Pins the exact text of the number formats, blanks included, since padding and sign column are
// part of the result. Each test walks a table of values and expected texts and prints the failing
// value. The signed form puts a blank where a minus would stand; the plain form does not.
TEST(NumberFormat, SignedAndPlainWhole) {
    struct Case { std::int64_t value; const char* signedText; const char* plainText; };
    const Case cases[] = {
        {0, " 0", "0"}, {20, " 20", "20"}, {-3, "-3", "-3"},
        {123, " 123", "123"}, {-2147483648LL, "-2147483648", "-2147483648"},
        {10000000000LL, " 10000000000", "10000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatSigned(c.value), c.signedText) << c.value;
        EXPECT_EQ(formatPlain(c.value), c.plainText) << c.value;
    }
}

// Both formatters must agree on the whole table. Seven significant digits are kept, and exponents
// appear from 12345678 upwards and at 0.00001, while 0.0001 stays plain. Negative zero loses its
// sign.
TEST(NumberFormat, ShortRealAndBenchScore) {
    struct Case { float value; const char* text; };
    const Case cases[] = {
        {0.5f, "0.5"}, {0.01f, "0.01"}, {0.00001f, "1e-05"}, {0.0001f, "0.0001"},
        {1.0f, "1"}, {0.0f, "0"}, {-0.0f, "0"}, {150.0f, "150"}, {87.33333f, "87.33333"},
        {280.0f / 3.0f, "93.33334"}, {1234567.0f, "1234567"}, {12345678.0f, "1.234568e+07"},
        {-2.5f, "-2.5"}, {0.05f, "0.05"}, {0.2f, "0.2"}, {87.5001f, "87.5001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatShortReal(c.value), c.text) << c.value;
        EXPECT_EQ(formatBenchScore(c.value), c.text) << c.value;
    }
}

// Sixteen digits are still written out; 1e16 switches to an exponent.
TEST(NumberFormat, LongWhole) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {0.0, "0"}, {-0.0, "0"}, {42.0, "42"}, {-7.0, "-7"}, {2147483648.0, "2147483648"},
        {1234567890123456.0, "1234567890123456"}, {1e16, "1e+16"}, {33.0, "33"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatLongWhole(c.value), c.text) << c.value;
    }
}

// Pads to six characters but lets longer numbers grow, as 1234.50 does. Halves round away from
// zero, so -3.125 gives -3.13, and a value that rounds to zero drops its minus.
TEST(NumberFormat, FixedThreeTwo) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {5.5, "  5.50"}, {100.0, "100.00"}, {0.0, "  0.00"}, {-5.5, " -5.50"},
        {99.995, "100.00"}, {3.125, "  3.13"}, {-3.125, " -3.13"}, {12.344, " 12.34"},
        {33.333333, " 33.33"}, {-0.001, "  0.00"}, {-99.99, "-99.99"}, {1234.5, "1234.50"},
        {-100.0, "-100.00"}, {0.005, "  0.01"}, {87.33333f, " 87.33"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed3_2(c.value), c.text) << c.value;
    }
}

// 2.5 gives 3 here, where half-to-even rounding would give 2.
TEST(NumberFormat, FixedTwo) {
    struct Case { double value; const char* text; };
    const Case cases[] = {
        {7.0, " 7"}, {0.0, " 0"}, {10.0, "10"}, {99.0, "99"}, {100.0, "100"},
        {2.5, " 3"}, {-1.0, "-1"}, {-12.0, "-12"}, {6.4, " 6"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatFixed2(c.value), c.text) << c.value;
    }
}

}  // namespace
}  // namespace tessaro
