// Number formatting: signed and plain integers, %g-style reals and the fixed patterns.
// Negative zero is written as 0 everywhere, so a rounded tiny negative value never shows "-0".
#include "text/number_format.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace tessaro {

namespace {

std::string printfDouble(const char* format, double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Text already at or above the width comes back unchanged, so a large number widens its column and
// loses no digits.
std::string padLeft(std::string text, std::size_t width) {
    if (text.size() < width) {
        text.insert(0, width - text.size(), ' ');
    }
    return text;
}

// Rounds value * 10^decimals half away from zero and writes it with that many decimals.
std::string fixedDecimals(double value, int decimals, std::size_t width) {
    const long double scale = decimals == 2 ? 100.0L : 1.0L;
    // roundl takes halves away from zero, where printf would normally go to the even digit: 0.125
    // becomes 12.5, then 13, and prints as 0.13, not 0.12.
    const long double scaled = std::roundl(static_cast<long double>(value) * scale);
    // Keeps the cast below within the range of long long; infinities and NaN, which have no
    // integer form, go to printf as well.
    if (!std::isfinite(value) || std::fabs(static_cast<double>(scaled)) >= 1e17) {
        const char* format = decimals == 2 ? "%.2f" : "%.0f";
        return padLeft(printfDouble(format, value), width);
    }
    const long long units = static_cast<long long>(scaled);
    // Dividing the magnitude keeps the sign out of the cents: -5.5 gives -550 units, then 550,
    // which splits into 5 and 50.
    const unsigned long long magnitude = units < 0 ? 0ULL - static_cast<unsigned long long>(units)
                                                   : static_cast<unsigned long long>(units);
    // The sign comes from the rounded units, not from value: -0.004 rounds to 0 units and so gets
    // no minus.
    std::string text = units < 0 ? "-" : "";
    if (decimals == 2) {
        text += std::to_string(magnitude / 100) + ".";
        const unsigned long long cents = magnitude % 100;
        // Two separate digits keep the leading zero: 5 cents come out as "05".
        text += static_cast<char>('0' + cents / 10);
        text += static_cast<char>('0' + cents % 10);
    } else {
        text += std::to_string(magnitude);
    }
    return padLeft(text, width);
}

}  // namespace

std::string formatSigned(std::int64_t value) {
    return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string formatPlain(std::int64_t value) {
    return std::to_string(value);
}

std::string formatShortReal(float value) {
    // The comparison also holds for -0.0, which "%.7g" would print as "-0".
    if (value == 0.0f) {
        return "0";
    }
    // Seven digits hide the noise of widening a float: 0.1f is about 0.1000000015 as a double, yet
    // prints as "0.1".
    return printfDouble("%.7g", static_cast<double>(value));
}

std::string formatLongWhole(double value) {
    if (value == 0.0) {
        return "0";
    }
    return printfDouble("%.16g", value);
}

std::string formatFixed3_2(double value) {
    return fixedDecimals(value, 2, 6);
}

std::string formatFixed2(double value) {
    return fixedDecimals(value, 0, 2);
}

std::string formatBenchScore(float value) {
    return formatShortReal(value);
}

}  // namespace tessaro
