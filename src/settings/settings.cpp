// Reading Tessaro.ini: the start-up read with its eleven checks and derived values, and the
// hill-cycle re-read with its clamps. Keys are applied in file order, so the last occurrence wins.
#include "settings/settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "platform/files.h"
#include "settings/modes.h"
#include "text/number_reader.h"
#include "text/token_reader.h"

namespace tessaro {

namespace {

// A token is split by position, not by searching for the colon. "EnableBench:0" gives the label
// "EnableBench:" and the value "0"; a shorter name is padded with blanks before its colon, as in
// "BenchDir   :". The labels in the key table must have exactly this length, because they are
// compared whole.
constexpr std::size_t labelLength = 12;

// Keys marked StartUpAndHillCycle pass in both calls. A key refused here is skipped without a
// message and its field keeps the value it had.
bool readAtThisCall(ReadAt readAt, bool startUp) {
    return startUp ? readAt != ReadAt::HillCycle : readAt != ReadAt::StartUp;
}

// Stores the value text of one key; a rate is scaled by the mutRate in force at this line.
void applyValue(Settings& settings, const SettingKey& key, std::string_view value) {
    // The type of the field selects the conversion; key.type matters only for floats, where it
    // tells a rate from a plain number.
    std::visit(
        [&](auto&& field) {
            using Field = std::decay_t<decltype(field)>;
            if constexpr (std::is_same_v<Field, std::int32_t Settings::*>) {
                settings.*field = readInt32(value);
            } else if constexpr (std::is_same_v<Field, float Settings::*>) {
                const double number = readNumber(value);
                // With mutRate at 2, a rate read as 0.01 is stored as 0.02. Rates stored earlier
                // in the pass are not rescaled when mutRate changes later, so moving lines in the
                // file can change the result.
                settings.*field = static_cast<float>(
                    key.type == KeyType::Rate ? number * static_cast<double>(settings.mutRate) : number);
            } else if constexpr (std::is_same_v<Field, std::string Settings::*>) {
                settings.*field = std::string(value);
            } else {
                // The array access is unchecked, so every index in the key table must be from 0 to
                // 4.
                settings.strategyWeights[field.index] = readInt32(value);
            }
        },
        key.field);
}

// A UTF-8 byte-order mark, as some editors write at the start of a text file.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// One pass over the text: every token whose first 12 characters are a label read at this call.
void applySettingsText(Settings& settings, std::string_view text, bool startUp) {
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    TokenReader reader{std::string(text)};
    do {
        const std::string token = reader.readToken();
        if (token.size() < labelLength) continue;
        const std::string_view label = std::string_view(token).substr(0, labelLength);
        for (const SettingKey& key : settingKeys()) {
            if (key.label == label && readAtThisCall(key.readAt, startUp)) {
                applyValue(settings, key, std::string_view(token).substr(labelLength));
                break;
            }
        }
    } while (!reader.atEnd());
    if (settings.hintMode == hint::optimizer) settings.mutation = 0;
}

// INT(a / b) for b > 0: the floor of the quotient.
std::int64_t floorDivide(std::int64_t a, std::int64_t b) {
    // C++ division truncates toward zero, so a negative inexact quotient is one too high: -7 / 2
    // gives -3 with remainder -1, and the correction makes it -4.
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

// True when some mask finds an ordinary file in benchDir. An empty benchDir joins to "/mask"
// and so searches the root directory.
bool benchWarriorsFound(const Settings& settings, const std::string& dir,
                        std::span<const std::string> warriorMasks) {
    for (const std::string& mask : warriorMasks) {
        std::string pattern = joinPath(settings.benchDir, mask);
        // A pattern that starts with the separator is left as it is, so dir is put only before
        // relative ones; "." adds nothing and is omitted.
        if (pattern.rfind(pathSeparator, 0) != 0 && dir != ".") pattern = joinPath(dir, pattern);
        if (!listMatchingFiles(pattern).empty()) return true;
    }
    return false;
}

// The line after "No benchmark warriors found": where the bench was looked for, with which masks,
// and the way out.
std::string benchSearchHint(const Settings& settings, std::span<const std::string> warriorMasks) {
    std::string masks;
    for (std::size_t i = 0; i < warriorMasks.size(); ++i) {
        // Three masks read "a, b or c". The test for the first mask comes before the test for the
        // last, so a single mask gets no " or ".
        masks += (i == 0 ? "" : i + 1 == warriorMasks.size() ? " or " : ", ") + warriorMasks[i];
    }
    const std::string where = settings.benchDir.empty()
                                  ? std::string("'BenchDir   :' is empty, so the root directory was searched,")
                                  : "'BenchDir   :' is \"" + settings.benchDir + "\",";
    return where + " and no file there matches " + masks +
           ": put bench warriors there, or set 'EnableBench:0' to run without a benchmark";
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The line after a range check's message: the value read, the other setting the range depends
// on, and the range allowed, with a bound that another setting sets worked out
// ("'SoupX      :' is 60 with 'Topology   :' 0; allowed: 0 to 'SoupSize   :' / 2, here 50").
std::string rangeLine(std::string_view label, std::int64_t value, const std::string& allowed,
                      const std::string& with = {}) {
    return "'" + std::string(label) + "' is " + std::to_string(value) + with + "; allowed: " + allowed;
}

std::vector<std::string> validate(const Settings& s, const std::string& dir,
                                  std::span<const std::string> warriorMasks) {
    std::vector<std::string> errors;
    // A failed check's message, and after it the line with the value and the allowed range.
    auto outOfRange = [&](const char* message, std::string range) {
        errors.emplace_back(message);
        errors.push_back(std::move(range));
    };
    const std::int64_t soupSize = s.soupSize;
    const std::int64_t topology = s.topology;
    if (soupSize > 10000 || soupSize < 5 || soupSize < topology + 1) {
        outOfRange("'SoupSize' is out of range",
                   rangeLine("SoupSize   :", soupSize,
                             "5 to 10000, and above 'Topology   :', here " + std::to_string(topology)));
    }
    if (s.hillSize < 2 || s.hillSize > 1000)
        outOfRange("'hillsize' is out of range", rangeLine("hillsize   :", s.hillSize, "2 to 1000"));
    if (s.evoLen > 1000 || s.evoLen < 1)
        outOfRange("'evo len' is out of range", rangeLine("evo len    :", s.evoLen, "1 to 1000"));
    if (s.islands < 0 || s.islands > maxIslands)
        outOfRange("'islands' is out of range", rangeLine("islands    :", s.islands, "0 to " + std::to_string(maxIslands)));
    if (s.hintMode > hint::pure && s.evoLen < 5) {
        outOfRange("To use the hint-modes the 'evo len' must be at least 5",
                   rangeLine("evo len    :", s.evoLen, "5 to 1000",
                             " with 'hint mode  :' " + std::to_string(s.hintMode)));
    }
    if (!hint::isHintMode(s.hintMode))
        outOfRange("Invalid hint mode", rangeLine("hint mode  :", s.hintMode, "0 to 4, 7, 8 or 9"));
    if (s.saveSoupMode < 0 || s.saveSoupMode > 2)
        outOfRange("Invalid SaveSoup mode", rangeLine("SaveSoup   :", s.saveSoupMode, "0 to 2"));
    if (s.enableBench != 0 && !benchWarriorsFound(s, dir, warriorMasks)) {
        errors.emplace_back("No benchmark warriors found");
        errors.push_back(benchSearchHint(s, warriorMasks));
    }
    const std::string& mars = s.marsCommand;
    const bool quoted = !mars.empty() && (mars.front() == '"' || mars.back() == '"');
    if (mars.find(' ') != std::string::npos && !quoted)
        errors.emplace_back("Spaces not allowed in mars parameter unless quoted");
    if (lowerCase(mars).find("mars") == std::string::npos) errors.emplace_back("mars parameter must contain 'mars'");
    if (topology < 0 || topology > soupSize - 1) {
        outOfRange("Topology must be from 0 to SoupSize-1",
                   rangeLine("Topology   :", topology,
                             "0 to 'SoupSize   :' - 1, here " + std::to_string(soupSize - 1)));
    }
    if (topology == 0 && (s.soupX < 0 || s.soupX > floorDivide(soupSize, 2))) {
        outOfRange("SoupX must be from 0 to SoupSize/2",
                   rangeLine("SoupX      :", s.soupX,
                             "0 to 'SoupSize   :' / 2, here " + std::to_string(floorDivide(soupSize, 2)),
                             " with 'Topology   :' 0"));
    }
    return errors;
}

}  // namespace

std::vector<std::string> loadSettingsText(Settings& settings, std::string_view text, const std::string& dir,
                                          std::span<const std::string> warriorMasks) {
    applySettingsText(settings, text, true);
    std::vector<std::string> errors = validate(settings, dir, warriorMasks);
    // When a check fails, the record keeps the values read, but nothing is derived from them.
    if (!errors.empty()) return errors;
    // Negative values get this far when topology is not 0, hence the test for <= 0. The result is
    // the whole part of the square root: soupSize 50 gives 7. The checks have already ensured that
    // soupSize is at least 5.
    if (settings.soupX <= 0) {
        settings.soupX = static_cast<std::int32_t>(std::floor(std::sqrt(static_cast<double>(settings.soupSize))));
    }
    if (settings.enableBench != 0) settings.benchDirLeaf = leafOf(settings.benchDir);
    return errors;
}

SettingsFile readSettingsFile(const std::string& dir) {
    const std::string path = joinPath(dir, settingsFileName);
    SettingsFile file{readFileBytes(path), {}};
    // The existence tests run only after a failed read and just choose the message; a directory of
    // that name counts as unreadable, not missing.
    if (!file.text) {
        file.problem = fileExists(path) || directoryExists(path) ? std::string(settingsUnreadableMessage)
                                                                 : std::string(settingsMissingMessage);
    }
    return file;
}

std::vector<std::string> loadSettings(Settings& settings, const std::string& dir,
                                      std::span<const std::string> warriorMasks) {
    const SettingsFile file = readSettingsFile(dir);
    if (!file.text) return {file.problem};
    return loadSettingsText(settings, *file.text, dir, warriorMasks);
}

bool reloadSettingsText(Settings& settings, std::string_view text) {
    // Must come before the pass: a 0 still there afterwards means that the file set no soupRounds,
    // or set it to 0, and triggers the fallback at the end.
    settings.soupRounds = 0;
    applySettingsText(settings, text, false);
    bool clamped = false;
    const std::int64_t hillSize = settings.hillSize;
    // With hillSize 20, hillFreeze is limited to 18 and kothCount to 19. The limits come after the
    // pass, so they use the values now in force, whatever the order of the keys.
    if (settings.hillFreeze > hillSize - 2) {
        settings.hillFreeze = static_cast<std::int32_t>(hillSize - 2);
        clamped = true;
    }
    if (settings.kothCount > hillSize - 1) {
        settings.kothCount = static_cast<std::int32_t>(hillSize - 1);
        clamped = true;
    }
    if (settings.evoRounds < 1) {
        settings.evoRounds = 50;
        clamped = true;
    }
    if (settings.hillRounds < 1) {
        settings.hillRounds = 50;
        clamped = true;
    }
    // Runs after the evoRounds clamp so that it copies the corrected number: evoRounds 0 becomes
    // 50, and soupRounds then becomes 50 too. This fallback alone does not count as a clamp.
    if (settings.soupRounds == 0) settings.soupRounds = settings.evoRounds;
    return clamped;
}

bool reloadSettings(Settings& settings, const std::string& dir) {
    // An empty text changes no key, but the reset of soupRounds, the hint-mode rule, the clamps
    // and the fallback still run on the values already held.
    return reloadSettingsText(settings, readFileBytes(joinPath(dir, settingsFileName)).value_or(std::string()));
}

}  // namespace tessaro
