// The values of the two mode settings: the hint mode (how a cycle's strategy is chosen) and the
// re-insertion mode (where a warrior re-inserted into the soup comes from).
#pragma once

#include <cstdint>

namespace tessaro {

namespace hint {
// A fixed strategy: the mode is the strategy's code.
inline constexpr std::int32_t pure = 0;
inline constexpr std::int32_t paper = 1;
inline constexpr std::int32_t scanner = 2;
inline constexpr std::int32_t fragment = 3;
inline constexpr std::int32_t stone = 4;
// Every cycle draws its strategy by the strategy weights, after the take-over rule.
inline constexpr std::int32_t weighted = 7;
// Every cycle draws paper or scanner, each with one half.
inline constexpr std::int32_t paperOrScanner = 8;
// Optimizer mode: nothing is built, the soup is off.
inline constexpr std::int32_t optimizer = 9;

// True for the values above.
constexpr bool isHintMode(std::int32_t mode) {
    return (mode >= pure && mode <= stone) || mode == weighted || mode == paperOrScanner || mode == optimizer;
}
}  // namespace hint

namespace reinsert {
// No re-insertion.
inline constexpr std::int32_t off = 0;
// A random unfrozen hill slot other than the last.
inline constexpr std::int32_t randomSlot = 1;
// The best unfrozen slot.
inline constexpr std::int32_t bestUnfrozen = 2;
// A climb over the slots' bench scores (with the benchmark on).
inline constexpr std::int32_t benchClimb = 3;
// The top-score warrior (with the benchmark on).
inline constexpr std::int32_t topScore = 4;
// An archived species (with hill saving on).
inline constexpr std::int32_t species = 5;
}  // namespace reinsert

}  // namespace tessaro
