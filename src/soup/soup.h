// The soup: a fixed row of cells beside the hill, each holding at most one warrior, laid out as a
// ring or a grid. Cells are numbered 1 to soupSize; a cell is occupied when its first opcode is above 0.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "warrior/instruction.h"

namespace tessaro {

struct Settings;

// The soup of the run, created once at start-up; its size, layout and row width never change.
// Each cell holds one warrior of evoLen instructions, the length of every warrior of the run. Its
// origin is the species label: a strategy word and species number, "Random " and a cell number,
// or "???"; its generation counts the mutation passes since the origin was given.
struct Soup {
    std::vector<Warrior> cells;
    // 0: grid; 1 or more: ring, the value being the greatest distance of a neighbour.
    std::int32_t topology = 0;
    // Cells per grid row (soupX as completed at start-up); the soup map uses it as its row width.
    std::int32_t rowWidth = 0;

    std::int32_t size() const { return static_cast<std::int32_t>(cells.size()); }

    // Cell 1 to size().
    Warrior& cell(std::int32_t number) { return cells.at(static_cast<std::size_t>(number - 1)); }
    const Warrior& cell(std::int32_t number) const { return cells.at(static_cast<std::size_t>(number - 1)); }
};

// soupSize empty cells (every field 0, every origin empty) of evoLen instructions each, laid out
// by topology and soupX of the start-up read.
Soup createSoup(const Settings& settings);

// True when the cell's first opcode is greater than 0.
bool isOccupied(const Soup& soup, std::int32_t number);

}  // namespace tessaro
