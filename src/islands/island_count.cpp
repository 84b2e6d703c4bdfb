// The number of islands from the setting, the cores and the directories of an earlier start.
#include "islands/island_count.h"

#include "islands/overview_page.h"
#include "platform/files.h"

namespace tessaro {

int islandsForSetting(int setting, int threads, int cores) {
    if (setting > 0) return setting;
    const int perIsland = threads > 0 ? threads : 1;
    const int islands = cores / perIsland;
    return islands > 0 ? islands : 1;
}

int islandsOnDisk(const std::string& runDir) {
    int islands = 0;
    while (directoryExists(joinPath(runDir, islandDirectoryName(islands + 1)))) ++islands;
    return islands;
}

}  // namespace tessaro
