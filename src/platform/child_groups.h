// The process groups of the simulator children running at this moment, so that a second stop
// signal can end them with the run. Registering and ending are safe inside a signal handler.
#pragma once

#include <sys/types.h>

namespace tessaro {

// Notes a child that leads a process group of its own (its group id is its pid). False when
// the table is full; the child then runs unlisted.
bool registerChildGroup(pid_t group);

// Forgets a group noted before; call it before the child is reaped, so that its pid cannot
// be reused while it is still listed.
void unregisterChildGroup(pid_t group);

// Sends SIGKILL to every listed group. Async-signal-safe.
void killChildGroups();

}  // namespace tessaro
