// Runs of islands: N islands in this process, each a whole run of the evolver on a thread of its
// own in island-K of the working directory, and this process's islands of a run over MPI. No
// island changes the working directory: every path of an island goes through its own directory.
#pragma once

namespace tessaro {

class Console;
class MpiWorld;

// What Tessaro.ini in the working directory asks for with `islands    :`; 1 (a single run)
// without settings or with a value out of range, whose start-up then says so.
int requestedIslands();

// A run of islands in this process (requested is the setting, not 1): the islands that an earlier
// start left on disk, or else as many as the setting gives for this processor set. The console
// lines and the keyboard are the terminal's, as for a single run. Returns the exit status: 0
// when every island was stopped by q or a stop signal, 1 after an error.
int runIslandsInProcess(Console& terminal, int requested);

// This process's islands of a run started by an MPI launcher: `islands    :` islands per
// process (0: its share of its machine's cores). Returns the exit status as above.
int runIslandsOverMpi(MpiWorld& world);

}  // namespace tessaro
