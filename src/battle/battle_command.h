// The simulator's command line: the three round-count prefixes, the drawn start position
// and the argument vector of one fight.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tessaro {

class RandomSource;
struct Settings;

// The simulator settings that go into every command line.
struct SimulatorParameters {
    std::string marsCommand = "exmars";
    int coreSize = 0;
    int maxCycles = 0;
    int maxProcesses = 0;
    int maxLength = 0;
    int minDistance = 0;
};

// A prefix and the round count it carries (the count is needed to derive losses).
struct BattleCommand {
    std::string prefix;
    int rounds = 0;
};

// The prefixes of the three kinds of fight, rebuilt at every hill cycle.
struct CommandPrefixes {
    BattleCommand evoCommand;
    BattleCommand hillCommand;
    BattleCommand soupCommand;
};

// The simulator settings of a Settings record.
SimulatorParameters simulatorParameters(const Settings& settings);

// The three prefixes from the settings just read: evoRounds, hillRounds, soupRounds (0: evoRounds).
CommandPrefixes buildCommandPrefixes(const Settings& settings);

// marsCommand, then " -s " coreSize, " -c " maxCycles, " -l " maxLength, " -d " minDistance,
// " -b -k -r " rounds, all numbers in plain digits.
std::string buildCommandPrefix(const SimulatorParameters& simulator, int rounds);

// A soupRounds of 0 falls back to evoRounds.
CommandPrefixes buildCommandPrefixes(const SimulatorParameters& simulator, int evoRounds, int hillRounds,
                                     int soupRounds);

// (minDistance + maxLength) + floor(u * (coreSize - 2 * (minDistance + maxLength))), one draw.
int drawFixedPosition(const SimulatorParameters& simulator, RandomSource& random);

// The fixed position of benchmark fights: floor(coreSize / 2).
int benchPosition(int coreSize);

// The command line of one run as text: prefix, " -p " maxProcesses, optionally " -F " position,
// then the two file names, each after one blank.
std::string buildCommandLine(const std::string& prefix, int maxProcesses, std::optional<int> position,
                             const std::string& firstFile, const std::string& secondFile);

// Splits a prefix into arguments the way a command interpreter would split that text: blanks and
// tabs separate arguments, double quotes group and are dropped.
std::vector<std::string> splitCommandText(const std::string& text);

// Whether every round of a run takes another start position and order (-P): a run of twice the
// positions then plays each of them once, whatever the first seed.
enum class Permute { No, Yes };

// The argument vector of one run (program first): the prefix, "-p" maxProcesses, optionally "-F"
// position, "-P" when permuted, then the file names, appended as whole arguments whatever
// characters they hold.
std::vector<std::string> buildArguments(const std::string& prefix, int maxProcesses, std::optional<int> position,
                                        const std::string& firstFile, const std::string& secondFile,
                                        Permute permute = Permute::No);

}  // namespace tessaro
