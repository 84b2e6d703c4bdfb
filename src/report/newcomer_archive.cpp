// The species archive copy. The directory is made on first use, so that switching the archive
// on in the settings is enough to start it.
#include "report/newcomer_archive.h"

#include "platform/files.h"

namespace tessaro {

bool archiveSpecies(const std::string& workDir, const std::string& fileName) {
    const std::string directory = pathInWorkDir(workDir, speciesDirName);
    if (!makeDirectory(directory)) return false;
    return copyFile(pathInWorkDir(workDir, fileName), joinPath(directory, fileName));
}

}  // namespace tessaro
