// Locking the working directory for the run, with the message for a directory that another
// evolver holds or that cannot be locked.
#include "app/run_directory.h"

#include <cstring>

#include "platform/files.h"

namespace tessaro {

std::unique_ptr<DirectoryLock> holdRunDirectory(std::string& why) {
    auto lock = std::make_unique<DirectoryLock>(".");
    if (lock->state() != DirectoryLock::State::Held) {
        const std::string file(lockFileName);
        why = lock->state() == DirectoryLock::State::Busy
                  ? "Another tessaro is already running in this directory (it holds " + file +
                        "); only one may run in a directory"
                  : "Cannot lock " + file + " in this directory: " + std::strerror(lock->error());
        return nullptr;
    }
    // Half-written replacements a killed run left behind; the files they were for are whole.
    removeStaleTemporaries(".");
    removeStaleTemporaries("soup");
    return lock;
}

}  // namespace tessaro
