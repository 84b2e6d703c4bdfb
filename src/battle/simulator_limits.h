// The start-up check of the simulator settings against tessaro-mars's limits: settings it would
// refuse in every fight are configuration errors, named by their labels.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

struct Settings;

// When marsCommand names tessaro-mars: one message per simulator setting (core size, cycles,
// processes, length, distance) whose value the simulator refuses on its own ("Setting 'coresize   :'
// is 0, which tessaro-mars refuses: Option "-s" value must be in the range 1 - 16777216"); when
// each value passes alone, one message when they are refused together (a core too small for the
// distance, a distance below the length, more processes than the simulator holds). Every fight
// would fail on these, so the run could never admit a warrior. When the settings pass, the
// candidateLengthErrors of the templates in templateDirectory (where files/ and optimi.ini are).
// Nothing is checked for other simulators, whose limits are their own, except that ConfirmTop
// (with EnableBench) is refused for them with one message: its fights over every start position
// need tessaro-mars's -P.
std::vector<std::string> simulatorLimitErrors(const Settings& settings, const std::string& templateDirectory = ".");

// One message when every candidate the hint mode can build is longer than 'max. len   :' allows:
// 'evo len    :' above it, or the embedding templates (files/embfront.txt, files/embback.txt, where
// 'Embedding  :' 1 frames every candidate) or hint mode 9's files/optimi.txt making every candidate
// too long. A candidate is counted as tessaro-mars assembles it; one that does not assemble is
// left to the fights. Empty otherwise, and when 'evo len    :' is outside its own range.
std::vector<std::string> candidateLengthErrors(const Settings& settings, const std::string& templateDirectory);

}  // namespace tessaro
