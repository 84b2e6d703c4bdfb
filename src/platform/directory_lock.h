// One evolver per working directory: an exclusive flock on a lock file there, held for the whole
// run. The kernel drops the lock when the process ends in any way, so a crash leaves no stale lock.
#pragma once

#include <string>
#include <string_view>

namespace tessaro {

// The lock file's name in the working directory; it is created when missing and never deleted.
inline constexpr std::string_view lockFileName = "tessaro.lock";

class DirectoryLock {
public:
    enum class State {
        Held,    // this process holds the lock
        Busy,    // another process holds it
        Failed,  // the lock file cannot be created or opened (error tells why)
    };

    // Tries once, without waiting, to take the lock of directory dir.
    explicit DirectoryLock(const std::string& dir);
    ~DirectoryLock();
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;

    State state() const { return state_; }
    // The errno of a failed attempt.
    int error() const { return error_; }

private:
    int descriptor_ = -1;
    State state_ = State::Failed;
    int error_ = 0;
};

}  // namespace tessaro
