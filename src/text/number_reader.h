// Reading the leading number of a text, the one rule every numeric value of the system follows.
// Malformed numbers are not errors: they read as their leading number, or 0.
#pragma once

#include <cstdint>
#include <string_view>

namespace tessaro {

// The leading number of a text. Leading blanks and tabs are skipped; then either
// - "&H", "&O" or "&B" (either letter case) followed by hexadecimal, octal or binary digits, or
// - an optional sign, digits, an optional point and fraction, and an optional exponent
//   written with E or D (either case) with an optional sign.
// Anything after the number is ignored; no number gives 0. An exponent letter without digits
// after it is not part of the number. Values too large for a double read as infinity.
double readNumber(std::string_view text);

// True when the text begins with a number in the sense of readNumber (after blanks and tabs):
// a sign followed by a digit or by a point and a digit, a digit, a point and a digit, or
// "&H", "&O" or "&B" followed by a digit of that base. readNumber gives 0 for any other text.
bool hasLeadingNumber(std::string_view text);

// The leading number of a text rounded to the nearest 32-bit integer, ties to even.
std::int32_t readInt32(std::string_view text);

}  // namespace tessaro
