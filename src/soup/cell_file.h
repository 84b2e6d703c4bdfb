// The soup's file format and its reader: a cell written as a short Redcode file, and any warrior
// file whose instruction lines have the evolver's form read back into a cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tessaro {

struct Soup;
struct Warrior;

// How a cell file reaches the disk: replaced atomically (the saved soup), or written over the old
// bytes of the file and cut to its new length (the two battle files, rewritten for every fight).
enum class CellFileWrite { Replace, InPlace };

// ";redcode", ";assert 1", ";origin " origin, ";generation " generation, the first evoLen
// instruction lines, "end"; no line ends.
std::vector<std::string> cellFileLines(const Warrior& cell, std::int32_t evoLen);

// The bytes of a cell's file: those lines, every one ended by CR LF.
std::string cellFileText(const Warrior& cell, std::int32_t evoLen);

// Writes cell number of the soup to path, every line ended by CR LF. False when it failed.
bool writeCellFile(const Soup& soup, std::int32_t number, std::int32_t evoLen, const std::string& path,
                   CellFileWrite how = CellFileWrite::Replace);

// Reads a warrior file into cell number: the first evoLen lines that begin with an opcode text
// become its instructions (operands read from the seventh character on), the rest of the first
// evoLen positions the filler; the last ";origin " and ";generation " lines give origin and
// generation ("???" and 0 without them). A malformed instruction line, or a file that cannot be
// opened, leaves the cell empty. Returns the count of instruction lines read, filler included.
std::int32_t readCellFile(const std::string& path, Soup& soup, std::int32_t number, std::int32_t evoLen);

// The same on the lines of a file already read, into any warrior of at least evoLen instructions.
std::int32_t readWarriorLines(const std::vector<std::string>& lines, Warrior& cell, std::int32_t evoLen);

}  // namespace tessaro
