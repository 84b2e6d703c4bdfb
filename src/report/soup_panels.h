// The optional panels of the status page after the hill table: the soup map, one soup warrior
// and the top warrior of topscore.red.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "report/page_input.h"
#include "warrior/instruction.h"

namespace tessaro {

// The six-digit colour of a soup cell from its first evoLen instructions; an empty cell
// (occupied false) gives 202020. A digit position out of range gives no character.
std::string soupCellColour(std::span<const Instruction> code, bool occupied, std::int32_t evoLen,
                           std::int32_t coreSize);

// The text written for each map cell for a soupDisplay value (and sdCustom for 5); empty when
// no map is shown.
std::string soupCellText(std::int32_t soupDisplay, const std::string& sdCustom);

// The top warrior panel: the lines of topscore.red in a pre block.
std::vector<std::string> topWarriorPanelLines(const std::string& topScorePath);

// Appends the panels that are switched on to the page's lines.
void writeSoupPanels(const StatusPageInput& input, std::vector<std::string>& lines);

}  // namespace tessaro
