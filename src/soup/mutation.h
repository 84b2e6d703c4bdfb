// The mutation operators of the soup: the opcode, mode and value draws, the mutation pass over the
// candidate with its insertion and deletion of lines, and the random warrior for an empty cell.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/random_source.h"
#include "warrior/instruction.h"

namespace tessaro {

struct Settings;

// An opcode index 1..58: uniform over all entries when mutByProb is 0 (or when no weight is
// positive, so that the weighted choice could never end), else by sweeps over sixteen weighted
// entries, the last success of a sweep winning, until a sweep succeeds.
std::int32_t chooseOpcode(RandomSource& random, const Settings& settings);

// With probability bigNum a value 0..coreSize-1, else one of -evoLen..evoLen-1.
std::int32_t drawValue(RandomSource& random, const Settings& settings);

// One random instruction: opcode, A-mode, A-value, B-mode, B-value drawn in that order.
Instruction randomInstruction(RandomSource& random, const Settings& settings);

// One mutation pass over the warrior's instructions (its whole list, evoLen lines): raises its
// generation by one and returns the number of fields changed. Per line k: the insertion test
// (the lines from k move down, the last one dropped; line k becomes a copy of line k - 1 with
// probability dupLine when k > 1, else a random instruction), the deletion test (line k goes,
// the lines below move up, the last line is a random instruction), then swap, opcode, A-mode,
// A-value, B-mode and B-value. Opcodes and modes count as changed only when their text differs.
std::int32_t mutateCandidate(Warrior& warrior, RandomSource& random, const Settings& settings);

// A random warrior of evoLen lines for cell number cell: at least five random lines (all of them
// when evoLen is below 5), the rest filler; origin "Random " and the cell number; generation 0.
Warrior makeRandomWarrior(std::int32_t cell, RandomSource& random, const Settings& settings);

}  // namespace tessaro
