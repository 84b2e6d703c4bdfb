// A window onto the simulator's engine for tests: load warriors, step one
// instruction at a time, read cells, queues, P-space and the position series.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mars/redcode.h"

namespace mars {

struct Simulator;

class EngineProbe {
public:
    // An engine set up for a match of `warriors` (two) under `params`, its core empty.
    EngineProbe(const MatchParameters& params, const std::vector<LoadedWarrior>& warriors);
    ~EngineProbe();
    EngineProbe(const EngineProbe&) = delete;
    EngineProbe& operator=(const EngineProbe&) = delete;

    // Copies warrior `index` of the match to `address` and starts its process there.
    void load(int index, std::uint32_t address);
    // Executes the next instruction of warrior `index`.
    void step(int index);
    Instruction at(std::uint32_t address) const;
    // The program counters of warrior `index`'s processes in execution order.
    std::vector<std::uint32_t> queue(int index) const;
    // Cell `cell` of warrior `index`'s P-space bank as stored (cell 0 of the
    // bank is never used: each warrior's cell 0 is its own, see resultCell).
    std::int32_t bankCell(int index, std::size_t cell) const;
    std::int32_t resultCell(int index) const;
    int bankOf(int index) const;

private:
    std::unique_ptr<Simulator> sim_;
    std::vector<LoadedWarrior> warriors_;
};

// One step of the seed generator behind the start positions.
std::int64_t nextPositionSeed(std::int64_t seed);

struct ProbedStart {
    std::uint32_t secondPosition = 0;
    int firstWarrior = 0;
};

// The first `rounds` starts of a match's position series.
std::vector<ProbedStart> roundStarts(int coreSize, int separation, bool permutate, bool hasFixedPosition,
                                     int fixedPosition, std::int64_t clockSeed, int rounds);

}  // namespace mars
