// The Redcode vocabulary: the 58 opcode texts and 10 mode texts written into warrior files,
// the filler instruction, and the per-opcode value ranges derived once from the core size and evoLen.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "warrior/instruction.h"
#include "warrior/table_entries.h"

namespace tessaro {

struct Settings;

inline constexpr std::int32_t opcodeCount = 58;
inline constexpr std::int32_t modeCount = 10;

// Index 1..58 is entry i - 1. Every text is exactly six characters (opcode and modifier,
// blank-padded). Texts repeat on purpose: a uniform draw over all entries favours them.
inline constexpr std::array<std::string_view, opcodeCount> OpcodeTable = {
    "spl.b ", "mov.i ", "add.f ", "sne.i ", "seq.i ", "djn.f ", "djn.b ", "jmn.f ", "jmp.b ", "dat.f ",
    "mov.i ", "jmz.f ", "add.ab", "jmz.a ", "mov.b ", "add.a ", "spl.a ", "spl.b ", "spl.x ", "spl.f ",
    "spl.ab", "jmn.a ", "mov.a ", "mov.x ", "mov.f ", "mov.ab", "mov.ba", "spl   ", "spl   ", "spl   ",
    "spl   ", "spl   ", "spl   ", "mov   ", "mov   ", "mov   ", "mov   ", "mov   ", "mov   ", "mov   ",
    "mov   ", "dat   ", "dat   ", "add.f ", "sub.x ", "mul   ", "div   ", "mod   ", "jmp   ", "jmn   ",
    "jmz   ", "seq   ", "sne   ", "slt   ", "djn   ", "djn.a ", "djn.x ", "nop   ",
};

// Index 1..10. Construction uses 1..8; 9 and 10 repeat "$" for the draw over all ten entries.
inline constexpr std::array<std::string_view, modeCount> ModeTable = {
    "$", "@", "#", "<", ">", "{", "}", "*", "$", "$",
};

// Text of opcode entry 1..58 / mode entry 1..10; an index outside the table gives an empty text.
constexpr std::string_view opcodeText(std::int32_t index) {
    return index >= 1 && index <= opcodeCount ? OpcodeTable[static_cast<std::size_t>(index - 1)]
                                              : std::string_view{};
}
constexpr std::string_view modeText(std::int32_t index) {
    return index >= 1 && index <= modeCount ? ModeTable[static_cast<std::size_t>(index - 1)]
                                            : std::string_view{};
}

// The instruction that fills every position construction leaves empty: dat.f $0, $0.
inline constexpr Instruction fillerInstruction{entry::datF, entry::direct, 0, entry::direct, 0};

// Constants derived once after the start-up read of the settings (core size and evoLen
// are never re-read, so these never change during a run).
struct FieldRanges {
    // coreSize / 2 to the nearest integer, halves to the even neighbour.
    std::int32_t halfCore = 0;
    // Half-width of the value range of opcode entries 1..12.
    std::array<std::int32_t, 12> ranges{};

    // Range of opcode entry 1..12; 0 for any other entry (it is never looked up for those).
    std::int32_t valueRange(std::int32_t entry) const {
        return entry >= 1 && entry <= 12 ? ranges[static_cast<std::size_t>(entry - 1)] : 0;
    }
};

// halfCore of a core size: 800 -> 400, 801 -> 400, 799 -> 400, 803 -> 402.
std::int32_t halfCoreOf(std::int32_t coreSize);

// Entries 1, 2, 6, 7, 8, 9, 12 range over 2 * evoLen; entries 3, 4, 5, 10, 11 over halfCore.
FieldRanges makeFieldRanges(std::int32_t coreSize, std::int32_t evoLen);
FieldRanges makeFieldRanges(const Settings& settings);

}  // namespace tessaro
