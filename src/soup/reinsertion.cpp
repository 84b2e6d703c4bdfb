// Re-insertion of hill, top-score and species warriors into the soup.
// The source file is chosen first; reading it replaces the target cell (an unreadable file empties it).
#include "soup/reinsertion.h"

#include <optional>
#include <vector>

#include "settings/modes.h"
#include "settings/settings.h"
#include "construct/strategy_codes.h"
#include "hill/hill_store.h"
#include "platform/console.h"
#include "platform/files.h"
#include "soup/cell_file.h"
#include "soup/neighbours.h"
#include "soup/soup.h"
#include "soup/soup_files.h"
#include "text/number_format.h"
#include "warrior/random_draws.h"
#include "warrior/warrior_header.h"
#include "text/rounding.h"

namespace tessaro {

namespace {

// Mode 3: each better bench score among the unfrozen slots but the last is taken with probability
// one half; the drawn slot stays when none is taken.
std::int32_t climbBenchScores(const ReinsertionContext& context, std::int32_t slot) {
    const Settings& settings = context.settings;
    double best = 0.0;
    for (std::int32_t i = settings.hillFreeze + 1; i <= settings.hillSize - 1; ++i) {
        const float score = context.hill.place(i).benchScore;
        if (score > best && context.random.uniform() < 0.5) {
            best = roundToInt32(score);
            slot = i;
        }
    }
    return slot;
}

// False when the strategy whose word begins the origin has the weight 0.
bool strategyAllowed(const Settings& settings, std::string_view origin) {
    for (int strategy = 0; strategy < strategyCount; ++strategy) {
        std::string_view word = originWord(strategy);
        word.remove_suffix(word.ends_with(' ') ? 1 : 0);
        if (origin.starts_with(word) && settings.strategyWeights[static_cast<std::size_t>(strategy)] == 0) {
            return false;
        }
    }
    return true;
}

// Mode 5: up to speciesNumber + 1 tries at a random species file whose strategy is still allowed
// and whose bench value reaches riTopPerc percent of topScore.
std::optional<std::string> chooseSpeciesFile(const ReinsertionContext& context) {
    const std::string directory = joinPath(context.workDir, speciesDirName);
    const std::size_t count = listMatchingFiles(directory, "*.red", HiddenFiles::Match).size();
    if (count == 0) return std::nullopt;
    const double least = context.settings.riTopPerc / 100.0 * context.topScore;
    for (std::int64_t attempt = 0; attempt <= context.speciesNumber; ++attempt) {
        const std::size_t r = static_cast<std::size_t>(randInt(context.random, static_cast<std::int32_t>(count)));
        const std::vector<std::string> names = listMatchingFiles(directory, "*.red", HiddenFiles::Match);
        if (r >= names.size()) continue;
        const std::string path = joinPath(directory, names[r]);
        if (!fileExists(path)) continue;
        const ReinsertionHeader header = reinsertionHeaderOf(readLines(path), context.topScore);
        if (!strategyAllowed(context.settings, header.origin) || !reinsertionReaches(header.benchScore, least)) continue;
        return joinPath(speciesDirName, names[r]);
    }
    return std::nullopt;
}

}  // namespace

void reinsertWarrior(ReinsertionContext& context) {
    const Settings& settings = context.settings;
    if (settings.reInsMode <= reinsert::off || settings.mutation == 0) return;
    if (!(context.random.uniform() < settings.reInsChance)) return;
    const std::int32_t cell = randomCell(context.soup, context.random);
    std::int32_t slot =
        settings.hillFreeze + 1 + randInt(context.random, settings.hillSize - settings.hillFreeze - 1);
    if (settings.reInsMode == reinsert::bestUnfrozen) slot = settings.hillFreeze + 1;
    if (settings.reInsMode == reinsert::benchClimb && settings.enableBench != 0) slot = climbBenchScores(context, slot);
    if (slot < 1 || slot > Hill::kCapacity) return;

    std::optional<std::string> file = context.hill.place(slot).fileName;
    if (settings.reInsMode == reinsert::topScore && settings.enableBench != 0) file = std::string(topScoreFileName);
    if (settings.reInsMode == reinsert::species && settings.hillSave != 0) file = chooseSpeciesFile(context);
    if (!file) return;

    context.console.writeLine("Copying " + *file + " to soup position " + formatPlain(cell));
    readCellFile(pathInWorkDir(context.workDir, *file), context.soup, cell, settings.evoLen);
}

}  // namespace tessaro
