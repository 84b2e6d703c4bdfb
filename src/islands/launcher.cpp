// The launcher's traces in the environment: OpenMPI's OMPI_COMM_WORLD_SIZE, the process-management
// interface's PMI_SIZE (MPICH's hydra) and PMIX_RANK (PMIx launchers, OpenMPI 5 and Slurm).
#include "islands/launcher.h"

#include <cstdlib>
#include <string>

namespace tessaro {

namespace {

int environmentNumber(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return 0;
    char* end = nullptr;
    const long number = std::strtol(value, &end, 10);
    return (*end == '\0' && number > 0 && number < 1000000) ? static_cast<int>(number) : 0;
}

}  // namespace

bool startedByMpiLauncher() {
    return environmentNumber("OMPI_COMM_WORLD_SIZE") > 0 || environmentNumber("PMI_SIZE") > 0 ||
           std::getenv("PMIX_RANK") != nullptr;
}

int launcherProcessCount() {
    for (const char* name : {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_SIZE"}) {
        if (const int count = environmentNumber(name); count > 0) return count;
    }
    return 1;
}

bool islandsBuiltIn() {
#ifdef TESSARO_WITH_MPI
    return true;
#else
    return false;
#endif
}

}  // namespace tessaro
