// A plain rename for tests that move files about under a running piece of code (a scratch file
// renamed away, a file put in another's place); the program itself renames through replaceFile.
#pragma once

#include <cstdio>
#include <string>

namespace tessaro::testsupport {

// Renames a file, replacing an existing target. False on failure.
inline bool renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace tessaro::testsupport
