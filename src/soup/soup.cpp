// The soup's cells: creation at start-up and the occupied test.
// A cell is empty until its first opcode is set; creation leaves every field 0 and every origin empty.
#include "soup/soup.h"

#include "settings/settings.h"

namespace tessaro {

Soup createSoup(const Settings& settings) {
    Soup soup;
    const std::int32_t size = settings.soupSize > 0 ? settings.soupSize : 0;
    soup.cells.assign(static_cast<std::size_t>(size), Warrior(settings.evoLen));
    soup.topology = settings.topology;
    soup.rowWidth = settings.soupX;
    return soup;
}

bool isOccupied(const Soup& soup, std::int32_t number) {
    const Warrior& cell = soup.cell(number);
    return !cell.instructions.empty() && cell.instructions.front().opcode > 0;
}

}  // namespace tessaro
