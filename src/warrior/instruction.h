// The numeric instruction model: one Redcode line as five integers, and a warrior as a fixed-length list of them.
// Opcode and mode fields are 1-based indexes into the vocabulary tables of warrior/vocabulary.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

// One instruction line. opcode indexes OpcodeTable (1..58), aMode/bMode index ModeTable (1..10).
// The values are plain signed integers, never reduced modulo the core size.
struct Instruction {
    std::int32_t opcode = 0;
    std::int32_t aMode = 0;
    std::int32_t aValue = 0;
    std::int32_t bMode = 0;
    std::int32_t bValue = 0;

    friend bool operator==(const Instruction&, const Instruction&) = default;
};

// A warrior: exactly evoLen instructions (positions 1..evoLen), where it came from and its generation.
// The candidate buffer of the run is one Warrior, created once with evoLen zeroed instructions.
struct Warrior {
    std::vector<Instruction> instructions;
    std::string origin;
    std::int32_t generation = 0;

    Warrior() = default;
    explicit Warrior(std::int32_t evoLen)
        : instructions(static_cast<std::size_t>(evoLen > 0 ? evoLen : 0)) {}

    std::int32_t length() const { return static_cast<std::int32_t>(instructions.size()); }

    // Position 1 is the first instruction line written.
    Instruction& at(std::int32_t position) { return instructions.at(static_cast<std::size_t>(position - 1)); }
    const Instruction& at(std::int32_t position) const {
        return instructions.at(static_cast<std::size_t>(position - 1));
    }
};

}  // namespace tessaro
