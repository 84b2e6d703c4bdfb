// The cores an island may use on its machine: the launcher's set of cores (an MPI launcher binds
// each process to a few cores by default, which must not shrink the island), shared by the islands there.
#pragma once

namespace tessaro {

// When this process's processor set is a strict part of its parent's (the launcher's, or its
// daemon's on another machine), widens it to the parent's. Returns the size of the set in force.
int widenToLauncherCores();

// The cores one of islandsOnMachine islands gets of the machine's usable cores: at least 1.
int coreShare(int usableCores, int islandsOnMachine);

}  // namespace tessaro
