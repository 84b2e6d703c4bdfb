// The directory lock: open (or create) the lock file close-on-exec, so no simulator child ever
// holds it, and flock it without waiting.
#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace tessaro {

DirectoryLock::DirectoryLock(const std::string& dir) {
    const std::string path = joinPath(dir, lockFileName);
    descriptor_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor_ < 0) {
        error_ = errno;
        return;
    }
    int result;
    while ((result = ::flock(descriptor_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) {
        state_ = State::Held;
        return;
    }
    error_ = errno;
    state_ = error_ == EWOULDBLOCK ? State::Busy : State::Failed;
    ::close(descriptor_);
    descriptor_ = -1;
}

DirectoryLock::~DirectoryLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

}  // namespace tessaro
