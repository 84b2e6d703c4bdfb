// Settings that tessaro-mars refuses for every fight, found at start-up by asking its own command
// line checks about the options every fight would carry, and settings that make every candidate
// longer than the length it allows, found by assembling a candidate as the run would write it.
#include "battle/simulator_limits.h"

#include <cstdint>
#include <string_view>

#include "battle/battle_command.h"
#include "battle/embedded_runner.h"
#include "construct/strategy_codes.h"
#include "mars/assembler.h"
#include "mars/command_line.h"
#include "platform/random_source.h"
#include "settings/settings.h"
#include "warrior/candidate_file_writer.h"
#include "warrior/vocabulary.h"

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

// The strategy whose candidates are the shortest the hint mode can give: the scanner (never framed
// by the embedding templates) wherever the mode may draw it, otherwise the mode's one strategy.
int shortestStrategy(std::int32_t hintMode) {
    for (const int strategy : {strategyPure, strategyPaper, strategyFragment, strategyStone, strategyOptimizer}) {
        if (hintMode == strategy) return strategy;
    }
    return strategyScanner;
}

// The instructions of a candidate as tessaro-mars assembles it: evoLen lines (or in optimizer mode
// optimi.txt with every constant at its lowest value) inside the embedding templates where they
// apply. Nothing when the candidate does not assemble: that is not a matter of its length.
std::optional<std::size_t> candidateInstructions(const Settings& settings, int strategy,
                                                 const std::string& templateDirectory) {
    Warrior candidate(settings.evoLen);
    for (Instruction& instruction : candidate.instructions) instruction = fillerInstruction;
    OptimizerConstants constants;
    RandomSource lowest(0);
    lowest.script(std::vector<double>(maxOptimizerConstants, 0.0));
    const CandidateFileInput input{settings, 0, candidate, strategy, "00:00:00 01-01-2027", constants,
                                   lowest, templateDirectory, templateDirectory};
    std::string source;
    for (const std::string& line : candidateFileLines(input)) source += line + "\n";
    mars::MatchParameters params;
    params.coreSize = settings.coreSize;
    params.cycles = settings.maxCycles;
    params.maxProcesses = settings.maxProcesses;
    params.maxLength = 1000000;  // counted here, compared with maxLength below
    params.minDistance = settings.minDistance;
    params.pspaceSize = settings.coreSize / 16 > 0 ? settings.coreSize / 16 : 1;
    const mars::AssemblyResult result = mars::assembleWarrior(source, params);
    if (!result.ok) return std::nullopt;
    return result.warrior.code.size();
}

// The message when every candidate is longer than maxLength, naming the settings that make it so.
std::string tooLongMessage(const Settings& settings, int strategy, std::size_t instructions) {
    const std::string limit = "'max. len   :' " + std::to_string(settings.maxLength);
    const std::string refused = ", so tessaro-mars refuses every candidate as too long";
    const bool embedded = settings.embedding == 1 && strategy != strategyScanner;
    const std::string templates = "files/embfront.txt and files/embback.txt ('Embedding  :' 1)";
    if (strategy == strategyOptimizer) {
        return "With 'hint mode  :' 9 every candidate is the code of files/optimi.txt" +
               (embedded ? " framed by " + templates : std::string()) + ": " + std::to_string(instructions) +
               " instructions, above " + limit + refused;
    }
    if (embedded && instructions > static_cast<std::size_t>(settings.evoLen)) {
        return "Setting 'evo len    :' is " + std::to_string(settings.evoLen) + " and " + templates +
               " add " + std::to_string(instructions - static_cast<std::size_t>(settings.evoLen)) +
               ": every candidate has " + std::to_string(instructions) + " instructions, above " + limit + refused;
    }
    return "Setting 'evo len    :' is " + std::to_string(settings.evoLen) + ", above " + limit + refused;
}

}  // namespace

std::vector<std::string> candidateLengthErrors(const Settings& settings, const std::string& templateDirectory) {
    // A length out of its own range is reported by the settings checks.
    if (settings.evoLen < 1 || settings.evoLen > 1000) return {};
    const int strategy = shortestStrategy(settings.hintMode);
    const std::optional<std::size_t> instructions = candidateInstructions(settings, strategy, templateDirectory);
    if (!instructions || *instructions <= static_cast<std::size_t>(settings.maxLength)) return {};
    return {tooLongMessage(settings, strategy, *instructions)};
}

std::vector<std::string> simulatorLimitErrors(const Settings& settings, const std::string& templateDirectory) {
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
        return errors;
    }
    return candidateLengthErrors(settings, templateDirectory);
}

}  // namespace tessaro
