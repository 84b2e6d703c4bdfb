// The round engine: one core, one process queue per warrior and the P-space banks,
// allocated once per match and reused for every round; executes instructions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mars/detail/engine_layout.h"
#include "mars/redcode.h"

namespace mars {

// The cell code of an instruction's opcode, modifier and modes.
std::uint32_t cellCode(const Instruction& instruction);

// A process queue between chains: the two halves of the queue word.
struct ProcessQueue {
    std::uint32_t head = 0;   // the next process to run
    std::uint32_t tail = 0;   // where the next new process goes
};

// Everything one match needs while it runs. Not shared between threads; each
// match owns one.
struct Simulator {
    std::uint32_t coreSize = 0;
    std::uint32_t pspaceSize = 1;
    bool smallCells = false;           // the core is in smallCore, else in core
    std::vector<Cell> core;
    std::vector<SmallCell> smallCore;
    // The ring block (see engine_layout.h), aligned by hand inside ringArea.
    std::unique_ptr<unsigned char[]> ringArea;
    std::size_t ringAreaBytes = 0;
    unsigned char* rings = nullptr;  // the start of the block: warrior 0's ring
    std::uint32_t ringBytesLog2 = 0;
    std::vector<ProcessQueue> queues;      // one per warrior
    std::vector<std::int32_t> pspaceBanks; // banks of pspaceSize cells
    std::vector<int> bankOf;               // bank index of each warrior
    std::vector<std::int32_t> resultCell;  // each warrior's own P-space cell 0
};

// Allocates core, queues and P-space for the two warriors of a match (any
// other number is refused with std::invalid_argument). A warrior
// shares the P-space bank of an earlier warrior whose PIN equals its own (no
// PIN counting as 0); cell 0 stays each warrior's own.
void initSimulator(Simulator& sim, const MatchParameters& params,
                   const std::vector<LoadedWarrior>& warriors);

// Fills the core with DAT.F $0, $0 and empties every queue.
void clearCore(Simulator& sim);

// Copies a warrior's code to `address` and starts its single process there plus
// its start offset.
void loadWarrior(Simulator& sim, int warriorIndex, const LoadedWarrior& warrior,
                 std::uint32_t address);

// Executes the next instruction of one warrior's queue (the queue must not be empty).
void stepWarrior(Simulator& sim, int warriorIndex);

// Runs a loaded round between two warriors, `first` moving first, for at most
// `cycles` turns of each. Returns the index of the winner, or -1 for a tie.
int runTwoWarriorRound(Simulator& sim, int first, std::uint32_t cycles);

// Writes each warrior's result of the round into its P-space cell 0:
// 0 lost, otherwise the number of warriors still alive.
void recordRoundResults(Simulator& sim);

// The instruction in a core cell (for tests and inspection).
Instruction instructionAt(const Simulator& sim, std::uint32_t address);

// The program counters of a warrior's processes in execution order (for tests).
std::vector<std::uint32_t> queueContents(const Simulator& sim, int warriorIndex);

}  // namespace mars
