// The soup's neighbour relation: a ring, where a neighbour lies up to topology cells to either side,
// or a grid of rowWidth cells a row, where the 3 x 3 block around a cell wraps as one long line.
#pragma once

#include <cstdint>

#include "platform/random_source.h"

namespace tessaro {

struct Soup;

// A random cell: floor(u * size) + 1.
std::int32_t randomCell(const Soup& soup, RandomSource& random);

// A neighbour of cell a. Ring: a side with probability one half, then a distance 1..topology,
// wrapped into 1..size; never a itself. Grid: dx then dy, each -1, 0 or 1, b = a + dx + dy * rowWidth
// wrapped once into 1..size; a itself with probability 1/9.
std::int32_t pickNeighbour(const Soup& soup, std::int32_t a, RandomSource& random);

}  // namespace tessaro
