// Rounding to nearest (ties to even or away from zero) and saturating integer conversion.
// Implemented without depending on the floating-point rounding mode.
#include "text/rounding.h"

#include <cmath>
#include <limits>

namespace tessaro {

namespace {

std::int32_t saturateToInt32(double whole) {
    if (std::isnan(whole)) {
        return 0;
    }
    if (whole >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (whole <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(whole);
}

}  // namespace

double roundHalfEven(double value) {
    if (!std::isfinite(value)) {
        return value;
    }
    const double below = std::floor(value);
    const double fraction = value - below;  // exact for every finite double
    if (fraction > 0.5) {
        return below + 1.0;
    }
    if (fraction < 0.5) {
        return below;
    }
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

std::int32_t roundToInt32(double value) {
    return saturateToInt32(roundHalfEven(value));
}

std::int32_t floorToInt32(double value) {
    return saturateToInt32(std::floor(value));
}

double roundHalfAwayFromZero(double value) {
    return std::round(value);
}

}  // namespace tessaro
