// Saving the changed soup cells: a 64-bit hash of each cell's file text tells whether the file on
// disk is still the cell; a failed write leaves the old hash, so the cell is tried again next time.
#include "soup/changed_cells.h"

#include <string>

#include "platform/files.h"
#include "settings/settings.h"
#include "soup/cell_file.h"
#include "soup/soup.h"
#include "text/number_format.h"

namespace tessaro {

namespace {

// FNV-1a over the lines and their ends; never 0, which marks a cell without a file.
std::uint64_t fileHash(const std::vector<std::string>& lines) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string& line : lines) {
        for (const char c : line + "\r\n") {
            hash ^= static_cast<unsigned char>(c);
            hash *= 1099511628211ull;
        }
    }
    return hash == 0 ? 1 : hash;
}

}  // namespace

int saveChangedCells(SoupFilesContext& context, SavedSoupCells& saved) {
    const Settings& settings = context.settings;
    if ((settings.saveSoupMode & settings.mutation) == 0) return 0;
    saved.fileHashes.resize(static_cast<std::size_t>(context.soup.size()), 0);
    const std::string directory = joinPath(context.workDir, soupDirectoryName);
    makeDirectory(directory);
    int written = 0;
    for (std::int32_t number = 1; number <= context.soup.size(); ++number) {
        if (!isOccupied(context.soup, number)) continue;
        const std::vector<std::string> lines = cellFileLines(context.soup.cell(number), settings.evoLen);
        std::uint64_t& savedHash = saved.fileHashes[static_cast<std::size_t>(number - 1)];
        const std::uint64_t hash = fileHash(lines);
        if (hash == savedHash) continue;
        if (writeLines(joinPath(directory, formatPlain(number) + ".red"), lines)) {
            savedHash = hash;
            ++written;
        }
    }
    return written;
}

}  // namespace tessaro
