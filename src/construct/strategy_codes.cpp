// The strategy codes of a cycle and the words that begin the origin labels of built candidates.
// The take-over prefixes are the first three letters of the origin words.
#include "construct/strategy_codes.h"

namespace tessaro {

namespace {

constexpr std::string_view originWords[strategyCount] = {"Pure ", "Paper ", "Scanner ", "Fragment ", "Stone "};

}  // namespace

std::string_view originWord(int strategy) {
    if (strategy < 0 || strategy >= strategyCount) return {};
    return originWords[strategy];
}

std::string_view originPrefix(int strategy) {
    return originWord(strategy).substr(0, 3);
}

}  // namespace tessaro
