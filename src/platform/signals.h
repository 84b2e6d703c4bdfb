// Stop signals: SIGINT and SIGTERM ask the run to stop at its next stop point, like the key q.
// The handlers only record the request; nothing is interrupted half-way.
#pragma once

namespace tessaro {

// Installs the SIGINT and SIGTERM handlers (once per process; later calls do nothing).
void installStopSignals();

// Takes a pending stop request: true once for each batch of stop signals received.
bool takeStopRequest();

// True once any stop signal has arrived since installStopSignals.
bool stopSignalReceived();

// A descriptor that becomes readable when a stop signal arrives, for waits that must end
// then; -1 before installStopSignals.
int stopSignalWakeDescriptor();

}  // namespace tessaro
