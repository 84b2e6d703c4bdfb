// Stop signals: SIGINT, SIGTERM and SIGHUP ask the run to stop at its next stop point, like the key q.
// SIGPIPE is ignored, so a closed console pipe cannot end the run half-way.
// The handlers only record the request; nothing is interrupted half-way.
#pragma once

namespace tessaro {

// Installs the SIGINT, SIGTERM and SIGHUP handlers and ignores SIGPIPE (once per process; later calls do nothing).
void installStopSignals();

// Takes a pending stop request: true once for each batch of stop signals received.
bool takeStopRequest();

// True once any stop signal has arrived since installStopSignals.
bool stopSignalReceived();

// A descriptor that becomes readable when a stop signal arrives, for waits that must end
// then; -1 before installStopSignals.
int stopSignalWakeDescriptor();

}  // namespace tessaro
