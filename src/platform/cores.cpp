// The usable cores: the process's own processor set where the system tells it, else every core.
#include "platform/cores.h"

#include <sched.h>

#include <thread>

namespace tessaro {

int usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int count = CPU_COUNT(&set);
        if (count > 0) return count;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 0 ? static_cast<int>(cores) : 1;
}

}  // namespace tessaro
