// The strategy codes of a cycle and the words that begin the origin labels of built candidates.
// Codes 0 to 4 are construction strategies; 9 is optimizer mode, which builds nothing.
#pragma once

#include <string_view>

namespace tessaro {

inline constexpr int strategyPure = 0;
inline constexpr int strategyPaper = 1;
inline constexpr int strategyScanner = 2;
inline constexpr int strategyFragment = 3;
inline constexpr int strategyStone = 4;
inline constexpr int strategyOptimizer = 9;
inline constexpr int strategyCount = 5;

// "Pure ", "Paper ", "Scanner ", "Fragment ", "Stone " for codes 0 to 4; empty otherwise.
std::string_view originWord(int strategy);

// "Pur", "Pap", "Sca", "Fra", "Sto": the prefixes that the take-over rule counts on the hill.
std::string_view originPrefix(int strategy);

}  // namespace tessaro
