// Reading and writing the state files age.ini, evo.ini and warrior.ini, the top score of
// topscore.red, and the starting warriors made from the bot.red template.
#include "app/state_files.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "platform/files.h"
#include "text/number_format.h"
#include "text/number_reader.h"
#include "text/rounding.h"
#include "text/token_reader.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

// The first token of a file as a number; 0 when the file is missing or empty.
double firstNumberOf(const std::string& path) {
    TokenReader reader = TokenReader::fromFile(path);
    return readNumber(reader.readToken());
}

}  // namespace

std::vector<std::string> warriorMasks() {
    std::vector<std::string> masks = {"*.red", "*.war", "*.rc"};
    // Taken before the loop because each push_back grows masks; testing against masks.size()
    // itself would never end.
    const std::size_t lowerCount = masks.size();
    for (std::size_t i = 0; i < lowerCount; ++i) {
        std::string upper = masks[i];
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        masks.push_back(upper);
    }
    return masks;
}

float readTopScore(const std::string& dir) { return storedTopScoreOf(readLines(joinPath(dir, topScoreFileName))); }

std::int32_t readTotalEvolutionCycles(const std::string& dir) {
    // The 1 is added as a double, before the conversion, so a stored 2147483647 causes no signed
    // integer overflow here. saveTotalCycles writes the total as it is, so a saved 500 resumes as
    // 501.
    return roundToInt32(firstNumberOf(joinPath(dir, evoFileName)) + 1.0);
}

std::vector<std::string> readHillListNames(const std::string& dir) {
    TokenReader reader = TokenReader::fromFile(joinPath(dir, hillListFileName));
    std::vector<std::string> names;
    while (!reader.atEnd()) names.push_back(reader.readToken());
    return names;
}

std::string starterWarriorName(std::int32_t place) { return "bot" + formatPlain(place) + ".red"; }

std::string bootstrapHillList(const std::string& dir, const std::vector<std::string>& names, std::int32_t hillSize,
                              const std::string& templateDir) {
    const std::string& templates = templateDir.empty() ? dir : templateDir;
    std::vector<std::string> template_ = readLines(joinPath(joinPath(templates, filesDirName), botTemplateName));
    if (template_.empty()) template_.emplace_back();
    std::vector<std::string> list = names;
    // With 3 names and a hillSize of 5 this makes bot4.red and bot5.red. The counter is 64 bits
    // wide because a 32-bit one would overflow on stepping past a hillSize of 2147483647.
    for (std::int64_t place = static_cast<std::int64_t>(names.size()) + 1; place <= hillSize; ++place) {
        const std::string name = starterWarriorName(static_cast<std::int32_t>(place));
        // The old warrior.ini is still untouched here, so the next start derives the same places
        // and writes the same files again. startUp reads errno after the return for its message,
        // so no call that may change it belongs in between.
        if (!writeLines(joinPath(dir, name), template_)) return name;
        list.push_back(name);
    }
    return writeLines(joinPath(dir, hillListFileName), list) ? std::string() : std::string(hillListFileName);
}

bool advanceSpeciesNumber(const std::string& dir, RunState& run) {
    const std::string path = joinPath(dir, ageFileName);
    const std::int32_t next = roundToInt32(firstNumberOf(path) + 1.0);
    // The file runs one ahead of the cycle in progress: a stored 41 becomes 42 while this cycle is
    // 41, so a restart after a kill takes a new number.
    const bool written = writeLines(path, {formatSigned(next)});
    // Subtracting 1 from the lowest 32-bit value would be signed overflow, so that value is kept
    // as it is.
    run.speciesNumber = next == std::numeric_limits<std::int32_t>::min() ? next : next - 1;
    return written;
}

bool saveTotalCycles(const std::string& dir, const RunState& run) {
    return writeLines(joinPath(dir, evoFileName), {formatSigned(run.totalEvolutionCycles)});
}

}  // namespace tessaro
