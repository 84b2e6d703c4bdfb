// The engine probe over the simulator library's own engine and position series.
#include "support/engine_probe.h"

#include "mars/detail/positions.h"
#include "mars/detail/simulator.h"

namespace mars {

// Wraps one Simulator and forwards calls to the engine's functions, so a test can drive a match by
// hand and look at its state between instructions. The constructor prepares the simulator and
// clears the core; load then places a warrior before step runs it. The position functions at the
// end need no probe.
EngineProbe::EngineProbe(const MatchParameters& params, const std::vector<LoadedWarrior>& warriors)
    : sim_(std::make_unique<Simulator>()), warriors_(warriors) {
    initSimulator(*sim_, params, warriors_);
    clearCore(*sim_);
}

// Defined here because the header only forward-declares Simulator, and unique_ptr needs the
// complete type to delete it.
EngineProbe::~EngineProbe() = default;

void EngineProbe::load(int index, std::uint32_t address) {
    loadWarrior(*sim_, index, warriors_[static_cast<std::size_t>(index)], address);
}

void EngineProbe::step(int index) { stepWarrior(*sim_, index); }

Instruction EngineProbe::at(std::uint32_t address) const { return instructionAt(*sim_, address); }

std::vector<std::uint32_t> EngineProbe::queue(int index) const { return queueContents(*sim_, index); }

// The banks lie one after another in a single array: with 5 cells per bank, cell 2 of bank 1 is at
// 1 * 5 + 2 = 7. A cell number of pspaceSize or more would land outside the warrior's bank.
std::int32_t EngineProbe::bankCell(int index, std::size_t cell) const {
    const std::size_t bank = static_cast<std::size_t>(sim_->bankOf[static_cast<std::size_t>(index)]);
    return sim_->pspaceBanks[bank * sim_->pspaceSize + cell];
}

std::int32_t EngineProbe::resultCell(int index) const { return sim_->resultCell[static_cast<std::size_t>(index)]; }

int EngineProbe::bankOf(int index) const { return sim_->bankOf[static_cast<std::size_t>(index)]; }

std::int64_t nextPositionSeed(std::int64_t seed) { return nextSeed(seed); }

std::vector<ProbedStart> roundStarts(int coreSize, int separation, bool permutate, bool hasFixedPosition,
                                     int fixedPosition, std::int64_t clockSeed, int rounds) {
    PositionSequence sequence =
        makePositionSequence(coreSize, separation, permutate, hasFixedPosition, fixedPosition, clockSeed);
    std::vector<ProbedStart> starts;
    // Each call advances the sequence, so all starts must be drawn in order from the same one.
    for (int round = 0; round < rounds; ++round) {
        const RoundStart start = nextRoundStart(sequence);
        starts.push_back({start.secondPosition, start.firstWarrior});
    }
    return starts;
}

}  // namespace mars
