// The run's hold on its working directory: the lock that keeps a second evolver out, the clean-up
// of the half-written replacements a killed run left behind, and the kind of run a directory
// already holds (a single run, or islands), which a start of the other kind must not overwrite.
#pragma once

#include <memory>
#include <string>

#include "platform/directory_lock.h"

namespace tessaro {

// Takes the lock of directory dir and, once held, deletes the stale temporaries there and in its
// soup/. Returns the lock, or nothing with the message to print in why.
std::unique_ptr<DirectoryLock> holdRunDirectory(const std::string& dir, std::string& why);

// For a single run in runDir: why it may not start there because runDir holds the islands of a
// run (island-1 ...); empty when it may.
std::string islandsHeldMessage(const std::string& runDir);

// For islands in runDir: why they may not start there because runDir holds a single run (its
// hill list), whose topscore.red, index.htm and progress.svg the islands' overview would replace;
// empty when they may.
std::string singleRunHeldMessage(const std::string& runDir);

}  // namespace tessaro
