// The leading-number reader: decimal with optional exponent (E or D), or &H/&O/&B integers.
// The digits are normalised into "digits e exponent" (no decimal point) so conversion is locale-free.
#include "text/number_reader.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "text/rounding.h"

namespace tessaro {

namespace {

bool isDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// Value of digit c in the given base, or -1.
int digitValue(char c, int base) {
    int v = -1;
    if (c >= '0' && c <= '9') {
        v = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        v = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        v = c - 'A' + 10;
    }
    // The range test rejects digits that are valid only in a larger base, such as '8' in octal or
    // 'F' in binary.
    return v >= 0 && v < base ? v : -1;
}

// The base that "&H", "&O" or "&B" names (either letter case); 0 for any other letter.
int radixOf(char letter) {
    // The cast is needed because toupper is undefined for negative char values other than EOF.
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'H': return 16;
        case 'O': return 8;
        case 'B': return 2;
        default: return 0;
    }
}

// Stops at the first character that is no digit of the base and gives 0 when there is none. "&H1F"
// yields 1 * 16 + 15 = 31. Summing in a double means long input loses precision beyond 2^53 but
// does not wrap.
double readRadixNumber(std::string_view text, std::size_t pos, int base) {
    double value = 0.0;
    for (; pos < text.size(); ++pos) {
        const int digit = digitValue(text[pos], base);
        if (digit < 0) {
            break;
        }
        value = value * base + digit;
    }
    return value;
}

}  // namespace

// Text after the number is ignored, and text without a number gives 0; hasLeadingNumber tells that
// case from a written zero.
double readNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }

    // This test comes before the sign is read, so a signed form such as "-&H10" is not taken as
    // hexadecimal and gives 0.
    if (pos + 1 < text.size() && text[pos] == '&') {
        const int base = radixOf(text[pos + 1]);
        return base == 0 ? 0.0 : readRadixNumber(text, pos + 2, base);
    }

    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }

    std::string digits;
    long long exponent = 0;
    bool anyDigit = false;
    for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos) {
        digits.push_back(text[pos]);
        anyDigit = true;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        for (; pos < text.size() && isDecimalDigit(text[pos]); ++pos) {
            digits.push_back(text[pos]);
            // Each fraction digit joins the digit string and lowers the exponent by one: "12.34"
            // becomes "1234" with exponent -2.
            --exponent;
            anyDigit = true;
        }
    }
    // Catches empty text, a lone sign and a lone point, so the normalised string below has at
    // least one digit before its "e".
    if (!anyDigit) {
        return 0.0;
    }

    if (pos < text.size() && std::string_view("EeDd").find(text[pos]) != std::string_view::npos) {
        // Looks ahead with a separate position: the letter counts as an exponent only when a digit
        // follows, so "5E+" reads as 5.
        std::size_t p = pos + 1;
        bool negativeExponent = false;
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            negativeExponent = text[p] == '-';
            ++p;
        }
        if (p < text.size() && isDecimalDigit(text[p])) {
            long long written = 0;
            for (; p < text.size() && isDecimalDigit(text[p]); ++p) {
                // Later digits are still consumed but no longer added, so written stays below
                // 10^10 and cannot overflow; that is already far outside the range of a double.
                if (written < 1000000000LL) {
                    written = written * 10 + (text[p] - '0');
                }
            }
            exponent += negativeExponent ? -written : written;
        }
    }

    // The written exponent and the fraction shift are combined here: "1.5D3" gives digits "15" and
    // exponent -1 + 3 = 2, so "15e2", which is 1500.
    const std::string normalised = digits + "e" + std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(normalised.data(), normalised.data() + normalised.size(), value);
    // from_chars leaves value untouched when the result is out of range, so without this step both
    // huge and tiny numbers would come back as 0.
    if (result.ec == std::errc::result_out_of_range) {
        value = std::strtod(normalised.c_str(), nullptr);  // HUGE_VAL on overflow, 0 on underflow
    }
    return negative ? -value : value;
}

// Follows the same prefix rules as readNumber, and the two must change together. It needs to see
// only the first digit: ".5" and "+7x" pass, while "." and "-" do not.
bool hasLeadingNumber(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t')) {
        ++pos;
    }
    if (pos + 1 < text.size() && text[pos] == '&') {
        const int base = radixOf(text[pos + 1]);
        // A radix prefix alone is not enough; "&H" and "&B2" fail because no digit of that base
        // follows.
        return base != 0 && pos + 2 < text.size() && digitValue(text[pos + 2], base) >= 0;
    }
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
    }
    return pos < text.size() && isDecimalDigit(text[pos]);
}

// Accepts every form readNumber does, so "1E3" and "&H1F" reach the rounding as 1000 and 31.
std::int32_t readInt32(std::string_view text) {
    return roundToInt32(readNumber(text));
}

}  // namespace tessaro
