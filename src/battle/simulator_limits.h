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
// would fail on these, so the run could never admit a warrior. Nothing is checked for other
// simulators, whose limits are their own, except that ConfirmTop (with EnableBench) is refused for
// them with one message: its fights over every start position need tessaro-mars's -P.
std::vector<std::string> simulatorLimitErrors(const Settings& settings);

}  // namespace tessaro
