// The cores an island may use on its machine: the launcher's set of cores (an MPI launcher binds
// each process to a few cores by default, which must not shrink the island), shared by the islands there.
#pragma once

#include <sched.h>

namespace tessaro {

// Whether a process bound to the set `own` takes the set `launcher` of the process that started
// it: whenever the two differ and the launcher's is not empty. A launcher may bind its processes
// inside its own set, or (as OpenMPI does with --bind-to core from inside a processor set) to
// cores outside it; either way the set the user gave the launcher is the island's.
bool takesLauncherCores(const cpu_set_t& own, const cpu_set_t& launcher);

// Gives this process its parent's processor set (the launcher's, or its daemon's on another
// machine) when takesLauncherCores says so. Returns the size of the set in force.
int widenToLauncherCores();

// The cores one of islandsOnMachine islands gets of the machine's usable cores: at least 1.
int coreShare(int usableCores, int islandsOnMachine);

}  // namespace tessaro
