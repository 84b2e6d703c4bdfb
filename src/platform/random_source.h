// The run's single random source: a uniform draw u in [0, 1).
// Seeded once from the clock at start-up; tests seed it explicitly.
#pragma once

#include <cstdint>
#include <random>

namespace tessaro {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    // A seed taken from the clock, for the one seeding at start-up.
    static std::uint64_t clockSeed();

    // One draw u in [0, 1) with 53 bits of resolution.
    double uniform() {
        return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::mt19937_64 engine_;
};

}  // namespace tessaro
