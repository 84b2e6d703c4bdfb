// Fuzz harness of the score parser: the first two bytes give the round count, the rest is the
// simulator's first output line. Wins and ties are read, and the three counts always add up to
// the rounds (losses saturate only at the ends of the 32-bit range).
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "fuzz_check.h"
#include "battle/battle.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const int rounds = static_cast<std::int16_t>(data[0] | (data[1] << 8));
    const std::string line(reinterpret_cast<const char*>(data) + 2, size - 2);
    const BattleResult result = parseScoreToken(line, rounds);
    const std::int64_t losses = static_cast<std::int64_t>(rounds) - result.wins - result.ties;
    if (losses >= std::numeric_limits<std::int32_t>::min() && losses <= std::numeric_limits<std::int32_t>::max()) {
        FUZZ_CHECK(result.losses == losses);
    } else {
        FUZZ_CHECK(result.losses == (losses < 0 ? std::numeric_limits<std::int32_t>::min()
                                                : std::numeric_limits<std::int32_t>::max()));
    }
    // Only the first token of the first line counts.
    FUZZ_CHECK(parseScoreToken(line + "\n9 9", rounds) == result);
    return 0;
}
