// Locking a run's directory, with the message for a directory that another evolver holds or that
// cannot be locked, and the messages for a directory that holds a run of the other kind.
#include "app/run_directory.h"

#include <cstring>

#include "hill/hill_store.h"
#include "islands/island_count.h"
#include "platform/files.h"
#include "soup/soup_files.h"

namespace tessaro {

std::unique_ptr<DirectoryLock> holdRunDirectory(const std::string& dir, std::string& why) {
    auto lock = std::make_unique<DirectoryLock>(dir);
    if (lock->state() != DirectoryLock::State::Held) {
        const std::string file(lockFileName);
        why = lock->state() == DirectoryLock::State::Busy
                  ? "Another tessaro is already running in this directory (it holds " + file +
                        "); only one may run in a directory"
                  : "Cannot lock " + file + " in this directory: " + std::strerror(lock->error());
        if (dir != ".") why += " (" + dir + ")";
        return nullptr;
    }
    // Half-written replacements a killed run left behind; the files they were for are whole.
    removeStaleTemporaries(dir);
    removeStaleTemporaries(joinPath(dir, soupDirectoryName));
    return lock;
}

std::string islandsHeldMessage(const std::string& runDir) {
    const int islands = islandsOnDisk(runDir);
    if (islands == 0) return {};
    const std::string count = std::to_string(islands);
    const std::string which = islands == 1 ? "1 island (island-1)" : count + " islands (island-1 to island-" + count + ")";
    return "This directory holds a run of " + which + ", which a single run here would not continue: set 'islands    :0' or 'islands    :" + count +
           "' in Tessaro.ini to go on with them, or start the single run in a directory of its own";
}

std::string singleRunHeldMessage(const std::string& runDir) {
    if (!fileExists(joinPath(runDir, hillListFileName))) return {};
    return std::string("This directory holds a single run (") + hillListFileName +
           "), whose topscore.red, index.htm and progress.svg islands here would replace: set "
           "'islands    :1' in Tessaro.ini to go on with it, or start the islands in a directory of their own";
}

}  // namespace tessaro
