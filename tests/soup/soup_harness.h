// Shared pieces of the soup tests: small settings, instruction literals, cells from lines,
// and cells put in place.
#pragma once

#include <string>
#include <vector>

#include "settings/settings.h"
#include "soup/soup.h"
#include "warrior/candidate_file_writer.h"

namespace tessaro::testing {

// A ring of soupSize cells, evoLen 3, every rate 0 (so a pass changes nothing unless a test says so).
inline Settings soupSettings(std::int32_t soupSize = 10, std::int32_t topology = 2, std::int32_t evoLen = 3) {
    Settings settings;
    settings.soupSize = soupSize;
    settings.topology = topology;
    settings.soupX = 3;
    settings.evoLen = evoLen;
    settings.maxLength = evoLen;
    settings.coreSize = 80;
    settings.maxProcesses = 80;
    settings.instrRate = settings.addrRate = settings.dataRate = 0.0f;
    settings.insertRate = settings.deleteRate = settings.swapRate = 0.0f;
    return settings;
}

inline Instruction line(std::int32_t opcode, std::int32_t aMode, std::int32_t aValue, std::int32_t bMode,
                        std::int32_t bValue) {
    return Instruction{opcode, aMode, aValue, bMode, bValue};
}

// The text of every instruction, as the files show it.
inline std::vector<std::string> texts(const std::vector<Instruction>& instructions, std::size_t count) {
    std::vector<std::string> result;
    for (std::size_t i = 0; i < count && i < instructions.size(); ++i) {
        result.push_back(formatInstructionLine(instructions[i]));
    }
    return result;
}

inline void putCell(Soup& soup, std::int32_t number, const std::vector<Instruction>& instructions,
                    const std::string& origin, std::int32_t generation) {
    Warrior& cell = soup.cell(number);
    for (std::size_t i = 0; i < instructions.size(); ++i) cell.instructions[i] = instructions[i];
    cell.origin = origin;
    cell.generation = generation;
}

}  // namespace tessaro::testing
