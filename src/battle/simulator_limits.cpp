// Settings that tessaro-mars refuses for every fight, found at start-up by asking its own command
// line checks about the options every fight would carry.
#include "battle/simulator_limits.h"

#include <cstdint>
#include <string_view>

#include "battle/battle_command.h"
#include "battle/embedded_runner.h"
#include "mars/command_line.h"
#include "settings/settings.h"

namespace tessaro {

namespace {

struct SimulatorSetting {
    std::string_view label;
    const char* option;
    std::int32_t Settings::*field;
};

// The settings each fight passes to the simulator, with their options (the round counts are
// corrected at every hill cycle and never refused).
constexpr SimulatorSetting simulatorSettings[] = {
    {"coresize   :", "-s", &Settings::coreSize},   {"max. cycle :", "-c", &Settings::maxCycles},
    {"max. proc  :", "-p", &Settings::maxProcesses}, {"max. len   :", "-l", &Settings::maxLength},
    {"min. dist  :", "-d", &Settings::minDistance},
};

// Two placeholder warrior names: the checks asked about come before any file is read.
std::vector<std::string> withWarriors(std::vector<std::string> options) {
    options.emplace_back("first.red");
    options.emplace_back("second.red");
    return options;
}

}  // namespace

std::vector<std::string> simulatorLimitErrors(const Settings& settings) {
    const std::vector<std::string> words = splitCommandText(settings.marsCommand);
    if (words.empty() || !isEmbeddedSimulator(words.front())) {
        // The confirmed top score plays every start position in both orders with -P, which only
        // tessaro-mars is known to do: another simulator is refused rather than guessed at.
        if (settings.confirmTop == 0 || settings.enableBench == 0) return {};
        return {"Setting 'ConfirmTop :' is " + std::to_string(settings.confirmTop) +
                ", which needs tessaro-mars as the simulator (it plays every start position with -P); 'mars       :' "
                "names " + settings.marsCommand + ": use tessaro-mars or set ConfirmTop :0"};
    }
    std::vector<std::string> errors;
    std::vector<std::string> together = {"-b", "-k", "-r", "1"};
    std::string values;
    for (const SimulatorSetting& setting : simulatorSettings) {
        const std::string value = std::to_string(settings.*setting.field);
        // The option alone: a message that names it is about its own value (its form or its
        // range); any other is about the defaults beside it and is left to the check of them all.
        const std::string message = mars::commandLineOptionsError(withWarriors({setting.option, value}));
        if (message.find('"' + std::string(setting.option) + '"') != std::string::npos) {
            errors.push_back("Setting '" + std::string(setting.label) + "' is " + value +
                             ", which tessaro-mars refuses: " + message);
        }
        together.insert(together.end(), {setting.option, value});
        values += (values.empty() ? "" : ", ") + ("'" + std::string(setting.label) + "' " + value);
    }
    if (!errors.empty()) return errors;
    const std::string message = mars::commandLineOptionsError(withWarriors(together));
    if (!message.empty()) {
        errors.push_back("The simulator settings " + values + " are refused together by tessaro-mars: " + message);
    }
    return errors;
}

}  // namespace tessaro
