// The constants of optimizer mode: up to ten named ranges read from optimi.ini, kept between reads.
// Each candidate gets one fresh value per constant, written as an EQU line.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/random_source.h"

namespace tessaro {

inline constexpr int maxOptimizerConstants = 10;

struct OptimizerConstant {
    std::string name;          // written verbatim before " EQU "
    std::int32_t minimum = 0;  // the lowest value
    std::int32_t maximum = 0;  // values run from minimum to maximum - 1 when it is above minimum
};

// Values persist for the whole run: a key absent from a later read keeps its earlier value.
struct OptimizerConstants {
    std::int32_t count = 0;  // constants written, 0 to 10
    std::array<OptimizerConstant, maxOptimizerConstants> constants{};
};

// Applies the keys "No of const:", "Optkk  name:", "Optkk   min:" and "Optkk   max:"
// (kk = 01 to 10) of the file to the constants, token by token; other tokens are ignored.
// A missing file changes nothing. A count outside 0 to 10 is limited to that range.
void readOptimizerConstants(OptimizerConstants& constants, const std::string& path);

// One line per constant 1 to count: name, " EQU ", and minimum + floor((maximum - minimum) * u)
// with one leading blank when not negative. One fresh draw per constant.
std::vector<std::string> optimizerConstantLines(const OptimizerConstants& constants, RandomSource& random);

}  // namespace tessaro
