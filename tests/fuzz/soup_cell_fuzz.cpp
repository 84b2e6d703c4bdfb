// Fuzz harness of the soup cell reader: any bytes as a cell file, read into a cell of five and of
// a hundred instructions. An occupied cell holds table entries only, and writing it and reading
// it back changes nothing after the first pass.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "soup/cell_file.h"
#include "soup/soup.h"
#include "text/token_reader.h"
#include "warrior/vocabulary.h"

using namespace tessaro;

namespace {

// The lines as readLines gives them from a file: without LF or CR LF, a last line without a line end counting.
std::vector<std::string> linesOf(const std::string& text) {
    TokenReader reader(text);
    std::vector<std::string> lines;
    while (!reader.atEnd()) lines.push_back(reader.readLine());
    return lines;
}

bool occupied(const Warrior& cell) { return cell.at(1).opcode > 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> lines = linesOf(std::string(reinterpret_cast<const char*>(data), size));
    for (const std::int32_t evoLen : {5, 100}) {
        Warrior cell(evoLen);
        const std::int32_t count = readWarriorLines(lines, cell, evoLen);
        FUZZ_CHECK(count >= 0 && count <= evoLen);
        if (!occupied(cell)) continue;
        FUZZ_CHECK(count == evoLen);
        for (std::int32_t position = 1; position <= evoLen; ++position) {
            const Instruction& instruction = cell.at(position);
            FUZZ_CHECK(instruction.opcode >= 1 && instruction.opcode <= opcodeCount);
            FUZZ_CHECK(instruction.aMode >= 1 && instruction.aMode <= 8);
            FUZZ_CHECK(instruction.bMode >= 1 && instruction.bMode <= 8);
        }
        const std::vector<std::string> written = cellFileLines(cell, evoLen);
        Warrior again(evoLen);
        readWarriorLines(written, again, evoLen);
        FUZZ_CHECK(occupied(again));
        const std::vector<std::string> rewritten = cellFileLines(again, evoLen);
        Warrior third(evoLen);
        readWarriorLines(rewritten, third, evoLen);
        FUZZ_CHECK(cellFileLines(third, evoLen) == rewritten);
    }
    return 0;
}
