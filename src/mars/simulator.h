// The round engine: one core, one process queue per warrior and the P-space banks,
// allocated once per match and reused for every round; executes instructions.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "mars/redcode.h"

namespace mars {

// One core cell as the engine keeps it: the two fields, then one code naming
// opcode, modifier and both modes together, so that executing a cell takes a
// single table jump. The code of DAT.F $0, $0 is 0, so an empty core is all
// zero bytes. Sixteen bytes: a cell never straddles a cache line and its
// address is a shift.
struct Cell {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t code = 0;
    std::uint32_t spare = 0;  // pads the cell to 16 bytes
};

// The same in eight bytes, for cores of at most 65536 cells (every field then
// fits 16 bits): half the memory traffic and cache footprint.
struct SmallCell {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint32_t code = 0;
};

// Largest core kept in SmallCells (with at most as many processes per warrior).
inline constexpr int kSmallCellCoreLimit = 65536;

// The cell code of an instruction's opcode, modifier and modes.
std::uint32_t cellCode(const Instruction& instruction);

// A process queue: head and tail counting up freely over its warrior's ring
// of program counters (in Simulator::rings), whose size is a power of two, so
// that a position is a counter modulo the size.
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
    // The two warriors' rings of program counters (16-bit beside a core of
    // SmallCells), side by side in a block aligned to its own size, then a
    // header for the running round.
    std::unique_ptr<unsigned char[]> ringArea;
    unsigned char* rings = nullptr;  // warrior 0's ring, at the start of the block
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

// Processes alive in a warrior's queue.
std::uint32_t processCount(const Simulator& sim, int warriorIndex);

// The program counters of a warrior's processes in execution order (for tests).
std::vector<std::uint32_t> queueContents(const Simulator& sim, int warriorIndex);

}  // namespace mars
