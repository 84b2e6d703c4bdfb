// The run's hold on its working directory: the lock that keeps a second evolver out, and the
// clean-up of the half-written replacements a killed run left behind.
#pragma once

#include <memory>
#include <string>

#include "platform/directory_lock.h"

namespace tessaro {

// Takes the lock of the current directory and, once held, deletes the stale temporaries there
// and in soup/. Returns the lock, or nothing with the message to print in why.
std::unique_ptr<DirectoryLock> holdRunDirectory(std::string& why);

}  // namespace tessaro
