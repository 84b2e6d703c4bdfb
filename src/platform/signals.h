// Stop signals: SIGINT, SIGTERM and SIGHUP ask the run to stop at its next stop point, like the key q.
// A second stop signal ends the run at once, with the simulator children's process groups.
// SIGPIPE is ignored, so a closed console pipe cannot end the run half-way.
#pragma once

namespace tessaro {

// Installs the SIGINT, SIGTERM and SIGHUP handlers and ignores SIGPIPE (once per process; later calls do nothing).
// The first stop signal only records the request. The second one kills every listed child
// process group (child_groups.h), calls the exit hook and ends the process by that signal's
// default action, without waiting for anything.
void installStopSignals();

// An async-signal-safe function run just before a second stop signal ends the process (the
// console restores the terminal mode with it); nullptr for none.
void setImmediateExitHook(void (*hook)());

// Takes a pending stop request: true once for each batch of stop signals received.
bool takeStopRequest();

// True once any stop signal has arrived since installStopSignals.
bool stopSignalReceived();

// A descriptor that becomes readable when a stop signal arrives, for waits that must end
// then; -1 before installStopSignals.
int stopSignalWakeDescriptor();

}  // namespace tessaro
