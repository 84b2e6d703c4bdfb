// Building the simulator's command prefixes, command lines and argument vectors.
// Text and vector forms are built from the same pieces so they always agree.
#include "battle/battle_command.h"

#include <cmath>

#include "settings/settings.h"
#include "platform/random_source.h"
#include "text/rounding.h"

namespace tessaro {

// The command goes in first and unquoted, so marsCommand may carry options or double quotes of its
// own, which splitCommandText later takes apart. There is no -p here: commandTail adds it for each
// fight.
std::string buildCommandPrefix(const SimulatorParameters& simulator, int rounds) {
    return simulator.marsCommand + " -s " + std::to_string(simulator.coreSize) + " -c " +
           std::to_string(simulator.maxCycles) + " -l " + std::to_string(simulator.maxLength) + " -d " +
           std::to_string(simulator.minDistance) + " -b -k -r " + std::to_string(rounds);
}

CommandPrefixes buildCommandPrefixes(const SimulatorParameters& simulator, int evoRounds, int hillRounds,
                                     int soupRounds) {
    const int soup = soupRounds != 0 ? soupRounds : evoRounds;
    CommandPrefixes prefixes;
    // Each count is stored beside the text that carries it, and the two must stay equal: losses
    // are worked out as rounds minus wins and ties, so a differing count would give wrong losses.
    prefixes.evoCommand = {buildCommandPrefix(simulator, evoRounds), evoRounds};
    prefixes.hillCommand = {buildCommandPrefix(simulator, hillRounds), hillRounds};
    prefixes.soupCommand = {buildCommandPrefix(simulator, soup), soup};
    return prefixes;
}

SimulatorParameters simulatorParameters(const Settings& settings) {
    SimulatorParameters simulator;
    simulator.marsCommand = settings.marsCommand;
    simulator.coreSize = settings.coreSize;
    simulator.maxCycles = settings.maxCycles;
    simulator.maxProcesses = settings.maxProcesses;
    simulator.maxLength = settings.maxLength;
    simulator.minDistance = settings.minDistance;
    return simulator;
}

CommandPrefixes buildCommandPrefixes(const Settings& settings) {
    return buildCommandPrefixes(simulatorParameters(settings), settings.evoRounds, settings.hillRounds,
                                settings.soupRounds);
}

int drawFixedPosition(const SimulatorParameters& simulator, RandomSource& random) {
    // The sum is taken in double because two large int settings could overflow an int addition.
    const double margin = static_cast<double>(simulator.minDistance) + simulator.maxLength;
    // With coreSize 8000, minDistance 100 and maxLength 100, margin is 200 and span 7600; a draw
    // of 0.5 gives 200 + 3800 = 4000.
    const double span = static_cast<double>(simulator.coreSize) - 2.0 * margin;
    // Settings at the ends of the 32-bit range can put the sum outside it; it then saturates.
    return floorToInt32(margin + std::floor(random.uniform() * span));
}

int benchPosition(int coreSize) {
    return static_cast<int>(std::floor(coreSize / 2.0));
}

namespace {

// The tail starts with a blank so that it can be joined straight to a prefix. A position of 0
// still writes " -F 0", since the test is whether a position is present, not its value.
std::string commandTail(int maxProcesses, std::optional<int> position, Permute permute = Permute::No) {
    std::string tail = " -p " + std::to_string(maxProcesses);
    if (position) tail += " -F " + std::to_string(*position);
    if (permute == Permute::Yes) tail += " -P";
    return tail;
}

}  // namespace

std::string buildCommandLine(const std::string& prefix, int maxProcesses, std::optional<int> position,
                             const std::string& firstFile, const std::string& secondFile) {
    return prefix + commandTail(maxProcesses, position) + " " + firstFile + " " + secondFile;
}

std::vector<std::string> splitCommandText(const std::string& text) {
    std::vector<std::string> arguments;
    std::string current;
    // Kept apart from current being empty, so that a pair of quotes with nothing between them
    // still yields an empty argument.
    bool inArgument = false;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"') {
            // Quotes may open and close inside a word: "my dir"/mars -s becomes my dir/mars and
            // -s. A backslash is an ordinary character and escapes nothing.
            quoted = !quoted;
            inArgument = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            // In a run of blanks only the first one ends an argument; the others find inArgument
            // false and add nothing.
            if (inArgument) arguments.push_back(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    // The last argument usually has no blank after it, so it is stored here.
    if (inArgument) arguments.push_back(current);
    return arguments;
}

std::vector<std::string> buildArguments(const std::string& prefix, int maxProcesses, std::optional<int> position,
                                        const std::string& firstFile, const std::string& secondFile, Permute permute) {
    // Only the prefix and tail are split. The file names are added afterwards, so a blank or quote
    // in a name neither breaks it up nor gets dropped.
    std::vector<std::string> arguments = splitCommandText(prefix + commandTail(maxProcesses, position, permute));
    arguments.push_back(firstFile);
    arguments.push_back(secondFile);
    return arguments;
}

}  // namespace tessaro
