// One island of a run under an MPI launcher: its directory island-K in the working directory,
// its console, its share of the machine's cores, and a whole run of the evolver there.
#pragma once

namespace tessaro {

class IslandSession;

// Runs this process's island to its end and returns the program's exit status: 0 when it was
// stopped, 1 after an error. Island K works in island-K (made when missing) and reads Tessaro.ini,
// files/ and a relative bench directory from the working directory.
int runIsland(IslandSession& session);

}  // namespace tessaro
