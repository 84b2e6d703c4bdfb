// Rounding rules shared by the whole system: nearest with ties to even, and floor (INT).
// Conversions to 32-bit integers saturate at the type's limits; NaN gives 0.
#pragma once

#include <cstdint>

namespace tessaro {

// Nearest whole value, ties to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
double roundHalfEven(double value);

// roundHalfEven as a 32-bit integer, saturating outside the range; NaN gives 0.
std::int32_t roundToInt32(double value);

// floor as a 32-bit integer, saturating outside the range; NaN gives 0.
std::int32_t floorToInt32(double value);

// Nearest whole value, ties away from zero: 2.5 gives 3, -2.5 gives -3.
double roundHalfAwayFromZero(double value);

}  // namespace tessaro
