// The soup on disk: loading at start-up, saving on stop, and the seeding of a cell with a newcomer.
// Saved cells are replaced atomically, so a crash during a save leaves each file old or new.
#include "soup/soup_files.h"

#include <vector>

#include "settings/settings.h"
#include "hill/hill_store.h"
#include "platform/console.h"
#include "platform/files.h"
#include "soup/cell_file.h"
#include "soup/neighbours.h"
#include "soup/soup.h"
#include "text/number_format.h"
#include "text/number_reader.h"

namespace tessaro {

namespace {

// The cell a file name gives: the text before its first "." when that dot is not the first
// character, read as an integer; 0 otherwise.
std::int32_t cellNumberOfName(const std::string& name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0) return 0;
    return readInt32(std::string_view(name).substr(0, dot));
}

}  // namespace

void loadSoup(SoupFilesContext& context) {
    const Settings& settings = context.settings;
    const std::int32_t allBits = settings.saveSoupMode == 1 ? -1 : 0;
    if (((allBits | settings.hillSave) & settings.mutation) == 0) return;
    const std::string_view directory = settings.saveSoupMode == 1 ? soupDirectoryName : speciesDirName;
    const std::string path = joinPath(context.workDir, directory);
    const std::vector<std::string> names = listMatchingFiles(path, "*.red", HiddenFiles::Match);
    if (names.empty()) return;
    context.console.writeLine("(loading soup from " + std::string(directory) + " directory)");
    std::int32_t lastCount = 0;
    for (const std::string& name : names) {
        std::int32_t number = cellNumberOfName(name);
        if (number < 1 || number > context.soup.size()) number = randomCell(context.soup, context.random);
        lastCount = readCellFile(joinPath(path, name), context.soup, number, settings.evoLen);
    }
    if (lastCount > 0) context.console.writeLine("(soup loaded)");
}

void saveSoup(SoupFilesContext& context) {
    const Settings& settings = context.settings;
    if ((settings.saveSoupMode & settings.mutation) == 0) return;
    context.console.writeLine("(saving soup)");
    const std::string directory = joinPath(context.workDir, soupDirectoryName);
    makeDirectory(directory);
    for (std::int32_t number = 1; number <= context.soup.size(); ++number) {
        if (!isOccupied(context.soup, number)) continue;
        writeCellFile(context.soup, number, settings.evoLen, joinPath(directory, formatPlain(number) + ".red"));
    }
}

void seedFromCandidate(const Settings& settings, Soup& soup, const Warrior& candidate, RandomSource& random) {
    if (settings.enableSeed == 0) return;
    soup.cell(randomCell(soup, random)) = candidate;
}

}  // namespace tessaro
