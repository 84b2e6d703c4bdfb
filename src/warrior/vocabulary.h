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
// Mode entries 1..8 are the eight distinct modes; 9 and 10 repeat "$".
inline constexpr std::int32_t distinctModeCount = 8;

// The value range construction draws an entry's fields from: within +-2 * evoLen (Near), within
// +-halfCore (Core), or none (the entry is never drawn with a value range).
enum class ValueRange { None, Near, Core };

// One opcode table entry: its text (exactly six characters, opcode and modifier, blank-padded)
// and the value range of its fields.
struct OpcodeEntry {
    std::string_view text;
    ValueRange range;
};

// Index 1..58 is entry i - 1. Texts repeat on purpose: a uniform draw over all entries favours them.
inline constexpr std::array<OpcodeEntry, opcodeCount> OpcodeTable = {{
    {"spl.b ", ValueRange::Near}, {"mov.i ", ValueRange::Near}, {"add.f ", ValueRange::Core},
    {"sne.i ", ValueRange::Core}, {"seq.i ", ValueRange::Core}, {"djn.f ", ValueRange::Near},
    {"djn.b ", ValueRange::Near}, {"jmn.f ", ValueRange::Near}, {"jmp.b ", ValueRange::Near},
    {"dat.f ", ValueRange::Core}, {"mov.i ", ValueRange::Core}, {"jmz.f ", ValueRange::Near},
    {"add.ab", ValueRange::None}, {"jmz.a ", ValueRange::None}, {"mov.b ", ValueRange::None},
    {"add.a ", ValueRange::None}, {"spl.a ", ValueRange::None}, {"spl.b ", ValueRange::None},
    {"spl.x ", ValueRange::None}, {"spl.f ", ValueRange::None}, {"spl.ab", ValueRange::None},
    {"jmn.a ", ValueRange::None}, {"mov.a ", ValueRange::None}, {"mov.x ", ValueRange::None},
    {"mov.f ", ValueRange::None}, {"mov.ab", ValueRange::None}, {"mov.ba", ValueRange::None},
    {"spl   ", ValueRange::None}, {"spl   ", ValueRange::None}, {"spl   ", ValueRange::None},
    {"spl   ", ValueRange::None}, {"spl   ", ValueRange::None}, {"spl   ", ValueRange::None},
    {"mov   ", ValueRange::None}, {"mov   ", ValueRange::None}, {"mov   ", ValueRange::None},
    {"mov   ", ValueRange::None}, {"mov   ", ValueRange::None}, {"mov   ", ValueRange::None},
    {"mov   ", ValueRange::None}, {"mov   ", ValueRange::None}, {"dat   ", ValueRange::None},
    {"dat   ", ValueRange::None}, {"add.f ", ValueRange::None}, {"sub.x ", ValueRange::None},
    {"mul   ", ValueRange::None}, {"div   ", ValueRange::None}, {"mod   ", ValueRange::None},
    {"jmp   ", ValueRange::None}, {"jmn   ", ValueRange::None}, {"jmz   ", ValueRange::None},
    {"seq   ", ValueRange::None}, {"sne   ", ValueRange::None}, {"slt   ", ValueRange::None},
    {"djn   ", ValueRange::None}, {"djn.a ", ValueRange::None}, {"djn.x ", ValueRange::None},
    {"nop   ", ValueRange::None},
}};

// Index 1..10. Construction uses 1..8; 9 and 10 repeat "$" for the draw over all ten entries.
inline constexpr std::array<std::string_view, modeCount> ModeTable = {
    "$", "@", "#", "<", ">", "{", "}", "*", "$", "$",
};

// Text of opcode entry 1..58 / mode entry 1..10; an index outside the table gives an empty text.
constexpr std::string_view opcodeText(std::int32_t index) {
    return index >= 1 && index <= opcodeCount ? OpcodeTable[static_cast<std::size_t>(index - 1)].text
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
    // 2 * evoLen, held within the 32-bit range.
    std::int32_t near = 0;

    // Half-width of the value range of opcode entry 1..58 by its range kind; 0 for an entry
    // without one and for an index outside the table.
    std::int32_t valueRange(std::int32_t entry) const {
        if (entry < 1 || entry > opcodeCount) return 0;
        switch (OpcodeTable[static_cast<std::size_t>(entry - 1)].range) {
            case ValueRange::Near: return near;
            case ValueRange::Core: return halfCore;
            case ValueRange::None: break;
        }
        return 0;
    }
};

// halfCore of a core size: 800 -> 400, 801 -> 400, 799 -> 400, 803 -> 402.
std::int32_t halfCoreOf(std::int32_t coreSize);

FieldRanges makeFieldRanges(std::int32_t coreSize, std::int32_t evoLen);
FieldRanges makeFieldRanges(const Settings& settings);

}  // namespace tessaro
