// How many islands a run has: what the setting asks for on this machine, and what a run that was
// started before already has on disk (that number stays, whatever the machine has now).
#pragma once

#include <string>

namespace tessaro {

// The islands a process runs for `islands    :` setting: the setting itself when above 0;
// for 0, one per core of `cores` divided by threads when that is above 0 (at least 1).
int islandsForSetting(int setting, int threads, int cores);

// The islands of a run found in runDir: N when island-1 to island-N are directories there
// (island-N+1 is not); 0 when island-1 is not.
int islandsOnDisk(const std::string& runDir);

}  // namespace tessaro
