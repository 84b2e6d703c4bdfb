// The soup saved while the run goes on: only the cells whose file would differ from the one this
// run last wrote for them, so a crash loses at most what was bred since the last such save.
#pragma once

#include <cstdint>
#include <vector>

#include "soup/soup_files.h"

namespace tessaro {

// What the disk holds of the soup, as far as this run wrote it.
struct SavedSoupCells {
    // Per cell (index 0 is cell 1), a hash of the file last written for it; 0 when none was.
    std::vector<std::uint64_t> fileHashes;
};

// When saveSoupMode & mutation is not 0 (soup saving on): replaces soup/N.red atomically for
// every occupied cell N whose file differs from the one last written for it, in ascending order,
// creating the directory when it is missing, and prints nothing. Empty cells are skipped, as by
// saveSoup. Returns the number of files written.
int saveChangedCells(SoupFilesContext& context, SavedSoupCells& saved);

}  // namespace tessaro
