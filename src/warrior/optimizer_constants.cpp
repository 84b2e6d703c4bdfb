// The constants of optimizer mode: up to ten named ranges read from optimi.ini, kept between reads.
// Keys are matched on a token's first twelve characters, like the settings file.
#include "warrior/optimizer_constants.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "text/number_format.h"
#include "text/number_reader.h"
#include "text/token_reader.h"

namespace tessaro {

namespace {

// Turns keyed tokens into stored ranges, and the ranges into lines with random values. Each token
// is split after twelve characters into key and value, and a match overwrites just that one field,
// so the caller's structure carries everything else from read to read. Drawing leaves the ranges
// untouched and advances only the random source.
constexpr std::size_t labelLength = 12;

// Keeps the leading zero the keys need: 7 gives "07", 10 gives "10". Holds for 0 to 99.
std::string twoDigits(int k) {
    return std::string(1, static_cast<char>('0' + k / 10)) + static_cast<char>('0' + k % 10);
}

// Applies one token; false when its first twelve characters match no key.
bool applyToken(OptimizerConstants& constants, const std::string& token) {
    // A shorter token would make the second substr throw. One of exactly twelve characters passes
    // with an empty value, which reads as 0 or an empty name.
    if (token.size() < labelLength) return false;
    const std::string_view label = std::string_view(token).substr(0, labelLength);
    const std::string_view value = std::string_view(token).substr(labelLength);
    if (label == "No of const:") {
        constants.count = std::clamp<std::int32_t>(readInt32(value), 0, maxOptimizerConstants);
        return true;
    }
    for (int k = 1; k <= maxOptimizerConstants; ++k) {
        const std::string stem = "Opt" + twoDigits(k);
        OptimizerConstant& constant = constants.constants[static_cast<std::size_t>(k - 1)];
        if (label == stem + "  name:") {
            // Blanks after the colon stay part of the name; a comma would already have ended the
            // token.
            constant.name = std::string(value);
            return true;
        }
        if (label == stem + "   min:") {
            constant.minimum = readInt32(value);
            return true;
        }
        if (label == stem + "   max:") {
            constant.maximum = readInt32(value);
            return true;
        }
    }
    return false;
}

}  // namespace

void readOptimizerConstants(OptimizerConstants& constants, const std::string& path) {
    TokenReader reader = TokenReader::fromFile(path);
    // An empty text still yields one token, which is empty and fails the length test, so nothing
    // changes. Each later pass consumes at least one byte, so the loop ends.
    do {
        applyToken(constants, reader.readToken());
    } while (!reader.atEnd());
}

std::vector<std::string> optimizerConstantLines(const OptimizerConstants& constants, RandomSource& random) {
    std::vector<std::string> lines;
    // Limited again because count is a public field that can be set without the reader; a larger
    // one would index past the array.
    const int count = std::clamp<std::int32_t>(constants.count, 0, maxOptimizerConstants);
    for (int k = 0; k < count; ++k) {
        const OptimizerConstant& constant = constants.constants[static_cast<std::size_t>(k)];
        // Subtracted as doubles, since the difference of two 32-bit limits can overflow 32 bits.
        const double span = static_cast<double>(constant.maximum) - static_cast<double>(constant.minimum);
        // With 10 to 14 and a draw of 0.6, floor(2.4) = 2 gives 12. With the limits swapped,
        // floor(-2.4) = -3 gives 11, and equal limits give the minimum.
        const auto value = static_cast<std::int64_t>(constant.minimum) +
                           static_cast<std::int64_t>(std::floor(span * random.uniform()));
        lines.push_back(constant.name + " EQU " + formatSigned(value));
    }
    return lines;
}

}  // namespace tessaro
