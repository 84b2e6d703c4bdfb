// Clock seeding of the run's random source.
// The steady clock and the wall clock are mixed so that two runs started in the same second differ.
#include "platform/random_source.h"

#include <chrono>

namespace tessaro {

std::uint64_t RandomSource::clockSeed() {
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    const auto steady = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(wall) * 6364136223846793005ULL ^ static_cast<std::uint64_t>(steady);
}

}  // namespace tessaro
