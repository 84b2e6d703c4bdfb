// How this process was started: by an MPI launcher (mpirun, mpiexec) or plainly. Only the
// environment is read; nothing of MPI is touched, so a plain start pays nothing.
#pragma once

namespace tessaro {

// True when the environment carries an MPI launcher's process count (OpenMPI, MPICH and other
// launchers of the process-management interface set one).
bool startedByMpiLauncher();

// The number of processes the launcher started, as its environment says; 1 when none says so.
int launcherProcessCount();

// True when this program was built with MPI, so that several processes can be islands of one run.
bool islandsBuiltIn();

}  // namespace tessaro
