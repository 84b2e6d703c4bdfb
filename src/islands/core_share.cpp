// Taking the launcher's processor set, and the share of an island; threads 0 on an island means
// that share.
#include "islands/core_share.h"

#include <unistd.h>

#include "platform/cores.h"

namespace tessaro {

bool takesLauncherCores(const cpu_set_t& own, const cpu_set_t& launcher) {
    return CPU_COUNT(&launcher) > 0 && !CPU_EQUAL(&own, &launcher);
}

int widenToLauncherCores() {
    cpu_set_t own;
    cpu_set_t parent;
    CPU_ZERO(&own);
    CPU_ZERO(&parent);
    if (::sched_getaffinity(0, sizeof own, &own) == 0 && ::sched_getaffinity(::getppid(), sizeof parent, &parent) == 0 &&
        takesLauncherCores(own, parent)) {
        ::sched_setaffinity(0, sizeof parent, &parent);
    }
    return usableCores();
}

int coreShare(int usableCores, int islandsOnMachine) {
    if (islandsOnMachine < 1) islandsOnMachine = 1;
    const int share = usableCores / islandsOnMachine;
    return share > 0 ? share : 1;
}

}  // namespace tessaro
