// Whether a process has ended, for tests that check that no child outlives its run: a process is
// ended when it is gone or only a zombie waiting for its parent (which may be init in a container).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace tessaro::testsupport {

inline bool processEnded(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    if (!(stat >> field >> field >> field)) return true;
    return field == "Z" || field == "X";
}

// Waits up to two seconds for the process to end.
inline bool processEndsSoon(pid_t pid) {
    for (int i = 0; i < 200 && !processEnded(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return processEnded(pid);
}

}  // namespace tessaro::testsupport
