// Derivation of the two value ranges from the core size and the warrior length.
// The tables themselves, with each entry's range kind, are compile-time constants in the header.
#include "warrior/vocabulary.h"

#include <algorithm>
#include <climits>

#include "settings/settings.h"

namespace tessaro {

std::int32_t halfCoreOf(std::int32_t coreSize) {
    // Exact integer form of rounding n / 2 to nearest, ties to even: an odd n lies halfway
    // between floor(n / 2) and floor(n / 2) + 1, and the even one of the two is taken.
    const std::int64_t n = coreSize;
    const std::int64_t low = (n >= 0) ? n / 2 : -((-n + 1) / 2);
    if (n % 2 == 0) return static_cast<std::int32_t>(low);
    return static_cast<std::int32_t>(low % 2 == 0 ? low : low + 1);
}

FieldRanges makeFieldRanges(std::int32_t coreSize, std::int32_t evoLen) {
    FieldRanges result;
    result.halfCore = halfCoreOf(coreSize);
    result.near = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(2 * static_cast<std::int64_t>(evoLen), INT32_MIN, INT32_MAX));
    return result;
}

FieldRanges makeFieldRanges(const Settings& settings) {
    return makeFieldRanges(settings.coreSize, settings.evoLen);
}

}  // namespace tessaro
