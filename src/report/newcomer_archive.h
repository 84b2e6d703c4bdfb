// The species archive: surviving newcomers kept for good in the directory species of the
// working directory, under their own file names.
#pragma once

#include <string>

#include "hill/hill_store.h"

namespace tessaro {

// Copies the newcomer's file (a name inside workDir) to species/<name>, replacing a file of that
// name; the directory is created when it is missing. Failures are silent; false when no copy
// was made.
bool archiveSpecies(const std::string& workDir, const std::string& fileName);

}  // namespace tessaro
