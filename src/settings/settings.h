// The Settings record: one field per key of Tessaro.ini with its default, the key table
// (labels, types, when each key is read) and the start-up and hill-cycle reads of the file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaro {

// Switch fields are ints: a feature is on when the value is not 0; the soup's load and save
// conditions combine some of them bit by bit, so values other than 0 and 1 are kept as read.
struct Settings {
    // Run, hill and admission.
    std::string warriorName;
    std::string warriorAuthor;
    std::string warriorType;
    std::int32_t hillSize = 0;
    std::int32_t evoRounds = 0;
    std::int32_t hillRounds = 0;
    std::int32_t threshold = 0;
    std::int32_t advance = 0;
    std::int32_t hillFreeze = 0;
    std::int32_t kothCount = 0;
    std::int32_t hillSave = 0;
    // Fights run side by side at once: 0 = one per core, 1 = one at a time.
    std::int32_t threads = 0;
    // Islands (a run under an MPI launcher): admissions between two migrations of an island's
    // best warrior to the next island; 0 never.
    std::int32_t migrate = 10;
    // Islands of the run in this process: 1 a single run in the working directory, N >= 2 that
    // many islands in island-1 to island-N, 0 one per core (divided by threads when above 0).
    // Under an MPI launcher, the islands of each process.
    std::int32_t islands = 1;

    // Simulator.
    std::string marsCommand = "exmars";
    std::int32_t coreSize = 0;
    std::int32_t maxCycles = 0;
    std::int32_t maxProcesses = 0;
    std::int32_t maxLength = 0;
    std::int32_t minDistance = 0;

    // Warrior construction.
    std::int32_t evoLen = 0;
    std::int32_t hintMode = 0;
    // Weights of strategies 0 pure, 1 paper, 2 scanner, 3 fragment, 4 stone.
    std::array<std::int32_t, 5> strategyWeights{1000, 1000, 1000, 1000, 1000};
    std::int32_t takeOver = 0;
    std::int32_t takePerc = 0;
    std::int32_t embedding = 0;
    std::int32_t splWeight = 0;
    std::int32_t movWeight = 0;
    std::int32_t addWeight = 0;
    std::int32_t sneWeight = 0;
    std::int32_t seqWeight = 0;
    std::int32_t djnWeight = 0;
    std::int32_t jmnWeight = 0;
    std::int32_t jmzWeight = 0;
    std::int32_t jmpWeight = 0;
    std::int32_t datWeight = 100;

    // Soup.
    std::int32_t mutation = 1;
    std::int32_t soupSize = 100;
    std::int32_t topology = 4;
    std::int32_t soupX = 0;
    std::int32_t soupIter = 20;
    std::int32_t soupRounds = 0;
    std::int32_t soupWins = 0;
    float mutSelect = 0.5f;
    std::int32_t minChanges = 1;
    std::int32_t saveSoupMode = 0;
    std::int32_t enableSeed = 1;
    std::int32_t reInsMode = 0;
    float reInsChance = 0.05f;
    std::int32_t riTopPerc = 0;

    // Mutation. The six rate fields hold the value read times the mutRate in force at its line.
    float mutRate = 1.0f;
    float instrRate = 0.01f;
    float addrRate = 0.03f;
    float dataRate = 0.05f;
    float insertRate = 0.01f;
    float deleteRate = 0.01f;
    float swapRate = 0.0f;
    float dupLine = 0.2f;
    float incDec = 0.5f;
    float bigNum = 0.5f;
    std::int32_t mutByProb = 0;

    // Benchmark and status page.
    std::int32_t enableBench = 0;
    std::string benchDir;
    std::int32_t showExtra = 0;
    std::int32_t soupDisplay = 0;
    std::string sdCustom = "@";
    std::int32_t swDisplay = 1;
    std::int32_t displayTS = 0;
    // A newcomer whose bench score beats the top score is scored again over every start position
    // (or a fixed sample of them) and becomes topscore.red only when that confirmed score is higher.
    std::int32_t confirmTop = 0;

    // Derived at start-up: the part of benchDir after its last path separator (set when
    // enableBench is on).
    std::string benchDirLeaf;
};

// How a key's value is converted.
enum class KeyType { Int, Real, Rate, Text, Switch };

// When a key is read: only at start-up, at start-up and every hill cycle, or only every hill cycle.
enum class ReadAt { StartUp, StartUpAndHillCycle, HillCycle };

// Where a key's value goes: a field of the record, or an entry of strategyWeights.
struct StrategyWeightEntry {
    std::size_t index;
};
using SettingField = std::variant<std::int32_t Settings::*, float Settings::*, std::string Settings::*,
                                  StrategyWeightEntry>;

struct SettingKey {
    std::string_view label;  // exactly 12 characters, ending in a colon
    KeyType type;
    ReadAt readAt;
    SettingField field;
};

// Every key of Tessaro.ini, in the order of the settings tables.
std::span<const SettingKey> settingKeys();

// The settings file's name in the working directory.
inline constexpr std::string_view settingsFileName = "Tessaro.ini";

// The most islands one process runs (each is a thread with a hill and a soup of its own).
inline constexpr std::int32_t maxIslands = 1024;

// The message printed when a hill-cycle clamp fired.
inline constexpr std::string_view checkHillParametersMessage = "Check hill parameters";

// The line printed, alone, when the working directory has no Tessaro.ini, and when it has one that
// cannot be read: the checks would only report the defaults that stand in for every setting.
inline constexpr std::string_view settingsMissingMessage =
    "No Tessaro.ini in this directory: copy one of the example directories (such as examples/nano) to begin";
inline constexpr std::string_view settingsUnreadableMessage = "Tessaro.ini cannot be read";

// Start-up read of the text of a settings file (a UTF-8 byte-order mark at its start is skipped)
// into a record holding the defaults: every key not marked hill-cycle-only, then the
// hint-mode-9 rule, the eleven checks, and (when they all pass) the derived soupX and
// benchDirLeaf. Returns the messages of the failing checks in check order (check 7 adds a
// second line naming the directory, the masks and EnableBench:0; every range check, all but
// checks 7 to 9, adds one with the value read and the range allowed, as
// "'hillsize   :' is 1001; allowed: 2 to 1000"); empty when the settings are valid.
// warriorMasks are the file masks of check 7; a relative benchDir is taken relative to dir
// ("." for the program itself).
std::vector<std::string> loadSettingsText(Settings& settings, std::string_view text, const std::string& dir,
                                          std::span<const std::string> warriorMasks);

// The bytes of dir/Tessaro.ini, or (text empty) the message why there are none:
// settingsMissingMessage or settingsUnreadableMessage.
struct SettingsFile {
    std::optional<std::string> text;
    std::string problem;
};
SettingsFile readSettingsFile(const std::string& dir);

// loadSettingsText over dir/Tessaro.ini. A missing or unreadable file gives its message alone
// (settingsMissingMessage or settingsUnreadableMessage), with no checks and the defaults kept.
std::vector<std::string> loadSettings(Settings& settings, const std::string& dir,
                                      std::span<const std::string> warriorMasks);

// Hill-cycle read of the text of a settings file: soupRounds to 0, the re-read keys, the
// hint-mode-9 rule, the clamps and the soupRounds fallback. Returns true when a clamp fired;
// the caller then prints checkHillParametersMessage once.
bool reloadSettingsText(Settings& settings, std::string_view text);

// reloadSettingsText over dir/Tessaro.ini; a missing or unreadable file reads as empty.
bool reloadSettings(Settings& settings, const std::string& dir);

}  // namespace tessaro
