// The soup's file format and its reader. The reader is deliberately literal: opcodes are matched on
// the first six (else three) characters of a line, the highest equal table index winning.
#include "soup/cell_file.h"

#include <optional>
#include <string_view>

#include "platform/files.h"
#include "soup/soup.h"
#include "text/number_reader.h"
#include "warrior/candidate_file_writer.h"
#include "warrior/vocabulary.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

// The highest opcode index whose text equals the line's first six characters, else the highest
// whose first three characters equal the line's first three; 0 when neither exists.
std::int32_t lookUpOpcode(std::string_view line) {
    const std::string_view six = line.substr(0, 6);
    for (std::int32_t index = opcodeCount; index >= 1; --index) {
        if (opcodeText(index) == six) return index;
    }
    const std::string_view three = line.substr(0, 3);
    for (std::int32_t index = opcodeCount; index >= 1; --index) {
        if (opcodeText(index).substr(0, 3) == three) return index;
    }
    return 0;
}

// The mode index of the text's first character among entries 1..8, 0 when it is none of them.
std::int32_t lookUpMode(std::string_view text) {
    if (text.empty()) return 0;
    for (std::int32_t index = distinctModeCount; index >= 1; --index) {
        if (modeText(index) == text.substr(0, 1)) return index;
    }
    return 0;
}

std::string_view skipBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : text.substr(first);
}

// Parses the operands of an instruction line (from its seventh character) into line; false when
// a mode character is missing or unknown, or there is no comma.
bool readOperands(std::string_view operands, Instruction& line) {
    std::string_view rest = skipBlanks(operands);
    line.aMode = lookUpMode(rest);
    if (line.aMode == 0) return false;
    rest = skipBlanks(rest.substr(1));
    const std::size_t comma = rest.find(',');
    if (comma == std::string_view::npos) return false;
    line.aValue = readInt32(rest.substr(0, comma));
    rest = skipBlanks(rest.substr(comma + 1));
    line.bMode = lookUpMode(rest);
    if (line.bMode == 0) return false;
    line.bValue = readInt32(skipBlanks(rest.substr(1)));
    return true;
}

}  // namespace

std::vector<std::string> cellFileLines(const Warrior& cell, std::int32_t evoLen) {
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(evoLen) + 5);
    lines.emplace_back(";redcode");
    lines.emplace_back(";assert 1");
    lines.push_back(originLine(cell.origin));
    lines.push_back(generationLine(cell.generation));
    for (std::int32_t position = 1; position <= evoLen; ++position) {
        lines.push_back(formatInstructionLine(cell.at(position)));
    }
    lines.emplace_back("end");
    return lines;
}

std::string cellFileText(const Warrior& cell, std::int32_t evoLen) {
    return joinLinesCrLf(cellFileLines(cell, evoLen));
}

bool writeCellFile(const Soup& soup, std::int32_t number, std::int32_t evoLen, const std::string& path,
                   CellFileWrite how) {
    const std::vector<std::string> lines = cellFileLines(soup.cell(number), evoLen);
    return how == CellFileWrite::InPlace ? overwriteLines(path, lines) : writeLines(path, lines);
}

std::int32_t readWarriorLines(const std::vector<std::string>& lines, Warrior& cell, std::int32_t evoLen) {
    cell.at(1).opcode = 0;
    cell.origin = "???";
    cell.generation = 0;
    std::int32_t count = 0;
    for (const std::string& text : lines) {
        const std::string_view line = text;
        if (std::optional<std::string> origin = originOfLine(line)) cell.origin = std::move(*origin);
        if (const std::optional<std::int32_t> generation = generationOfLine(line)) cell.generation = *generation;
        const std::int32_t opcode = lookUpOpcode(line);
        if (opcode == 0 || count == evoLen) continue;
        ++count;
        Instruction& instruction = cell.at(count);
        instruction.opcode = opcode;
        const std::string_view operands = line.size() > 6 ? line.substr(6) : std::string_view{};
        // A malformed line empties the whole cell: the first instruction is never written again.
        if (!readOperands(operands, instruction)) cell.at(1).opcode = 0;
    }
    if (cell.at(1).opcode <= 0) return count;
    for (std::int32_t position = count + 1; position <= evoLen; ++position) cell.at(position) = fillerInstruction;
    return evoLen;
}

std::int32_t readCellFile(const std::string& path, Soup& soup, std::int32_t number, std::int32_t evoLen) {
    return readWarriorLines(readLines(path), soup.cell(number), evoLen);
}

}  // namespace tessaro
