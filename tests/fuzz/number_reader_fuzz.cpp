// Fuzz harness of the number reader: any text gives a number (never NaN), leading blanks change
// nothing, the integer form is the rounded number, a text without a leading number reads as 0,
// and plain digit strings read as the C library reads them.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_check.h"
#include "text/number_reader.h"
#include "text/rounding.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = readNumber(text);
    FUZZ_CHECK(!std::isnan(value));
    FUZZ_CHECK(readNumber(" \t " + text) == value);
    FUZZ_CHECK(readInt32(text) == roundToInt32(value));
    if (!hasLeadingNumber(text)) FUZZ_CHECK(value == 0.0);

    // An optional sign and decimal digits only: the value is the correctly rounded one.
    const std::size_t digitsFrom = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (text.size() > digitsFrom && text.find_first_not_of("0123456789", digitsFrom) == std::string::npos) {
        FUZZ_CHECK(value == std::strtod(text.c_str(), nullptr));
    }
    return 0;
}
