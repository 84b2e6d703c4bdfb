// How many of the usable cores the machine's other work leaves to this run.
#pragma once

namespace tessaro {

// The usable cores minus the threads of other programs that are running or waiting for a core,
// read at most every 50 ms, each answer half way from the last one to the new reading; at least 1.
// Where the system does not tell, every usable core.
int coresLeftFree();

// True while other programs keep a fifth of the usable cores busy (one of a small machine), and
// for a while after they stopped (half a second to two seconds, drawn anew each time).
bool othersKeepCoresBusy();

// The cores left free from one reading: threads running or waiting system-wide, and those of them that are
// this program's own.
int coresLeftFree(int usable, int runnableEverywhere, int runnableOwn);

}  // namespace tessaro
