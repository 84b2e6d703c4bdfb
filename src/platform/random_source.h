// The run's single random source: a uniform draw u in [0, 1).
// Seeded once from the clock at start-up; tests seed it explicitly.
#pragma once

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace tessaro {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed) : engine_(seed) {}

    // A seed taken from the clock, for the one seeding at start-up.
    static std::uint64_t clockSeed();

    // One draw u in [0, 1) with 53 bits of resolution.
    double uniform() {
        if (scriptNext_ < script_.size()) return script_[scriptNext_++];
        return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
    }

    // The next draws return these values, in order, before the generator goes on; lets a test
    // pin the outcome of each draw of an operation.
    void script(std::vector<double> values) {
        script_ = std::move(values);
        scriptNext_ = 0;
    }

    // Scripted values not drawn yet.
    std::size_t scriptLeft() const { return script_.size() - scriptNext_; }

private:
    std::mt19937_64 engine_;
    std::vector<double> script_;
    std::size_t scriptNext_ = 0;
};

}  // namespace tessaro
