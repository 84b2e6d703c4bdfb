// The strategy codes of a cycle and the words that begin the origin labels of built candidates.
// Codes 0 to 4 are construction strategies; 9 is optimizer mode, which builds nothing.
#pragma once

#include <string_view>

#include "settings/modes.h"

namespace tessaro {

// A hint mode that fixes the strategy is that strategy's code.
inline constexpr int strategyPure = hint::pure;
inline constexpr int strategyPaper = hint::paper;
inline constexpr int strategyScanner = hint::scanner;
inline constexpr int strategyFragment = hint::fragment;
inline constexpr int strategyStone = hint::stone;
inline constexpr int strategyOptimizer = hint::optimizer;
inline constexpr int strategyCount = 5;

// "Pure ", "Paper ", "Scanner ", "Fragment ", "Stone " for codes 0 to 4; empty otherwise.
std::string_view originWord(int strategy);

// "Pur", "Pap", "Sca", "Fra", "Sto": the prefixes that the take-over rule counts on the hill.
std::string_view originPrefix(int strategy);

}  // namespace tessaro
