// Every number format the system prints: console lines, state files, names, pages and bench lines.
// Each function returns the text alone, without any line end.
#pragma once

#include <cstdint>
#include <string>

namespace tessaro {

// Decimal digits with one leading blank when the value is 0 or more, a minus sign otherwise:
// 20 gives " 20", -3 gives "-3". Used for numbers printed as numbers (console, age.ini, evo.ini).
std::string formatSigned(std::int64_t value);

// Decimal digits, a minus sign when negative, no blank: for names, file names, command
// lines and header lines.
std::string formatPlain(std::int64_t value);

// A single-precision value with at most 7 significant digits and no trailing zeros or
// trailing point; exponent notation (sign, at least two exponent digits) when the decimal
// exponent is below -4 or at least 7: 0.5, 0.01, 1e-05, 1.5e+07. No leading blank.
std::string formatShortReal(float value);

// A whole value held as a real, written with up to 16 significant digits the same way:
// 42, -7, 1e+16.
std::string formatLongWhole(double value);

// The pattern "###.##": rounded half away from zero to two decimals, right-aligned in six
// characters, a minus sign taking one digit position: 5.5 gives "  5.50", 100 gives "100.00",
// -5.5 gives " -5.50". A value needing more room is written in full, wider than six.
std::string formatFixed3_2(double value);

// The pattern "##": rounded half away from zero to a whole number, right-aligned in two
// characters: 7 gives " 7". A value needing more room is written in full.
std::string formatFixed2(double value);

// The text form of a bench score: the short real form (at most 7 significant digits,
// no leading blank), e.g. 87.33333, 150 or 0.
std::string formatBenchScore(float value);

}  // namespace tessaro
