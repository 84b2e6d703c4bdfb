// The tessaro-bench command: its options, the fight settings read as the run reads them, the
// check that every warrior can be fought, all fights on the pool at once, and the tables.
#include "app/bench_command.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>

#include "app/state_files.h"
#include "battle/battle.h"
#include "battle/battle_command.h"
#include "battle/embedded_runner.h"
#include "mars/command_line.h"
#include "platform/console.h"
#include "platform/files.h"
#include "report/benchmark.h"
#include "settings/settings.h"
#include "text/number_format.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

constexpr std::string_view programName = "tessaro-bench";

struct BenchRequest {
    std::string settingsPath = std::string(settingsFileName);
    bool allPositions = false;
    bool help = false;
    std::string benchDir;
    std::vector<std::string> warriors;
};

// Options may stand anywhere before "--"; everything else is the bench directory, then warriors.
std::optional<BenchRequest> parseRequest(const std::vector<std::string>& args, std::ostream& err) {
    BenchRequest request;
    std::vector<std::string> operands;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            request.help = true;
        } else if (arg == "--all-positions") {
            request.allPositions = true;
        } else if (arg == "--settings") {
            if (i + 1 == args.size()) {
                err << programName << ": --settings needs a file name\n";
                return std::nullopt;
            }
            request.settingsPath = args[++i];
        } else if (arg.rfind("--settings=", 0) == 0) {
            request.settingsPath = arg.substr(std::string_view("--settings=").size());
        } else {
            err << programName << ": unknown option " << arg << "\n";
            return std::nullopt;
        }
    }
    if (request.help) return request;
    if (operands.size() < 2) {
        err << programName << ": " << (operands.empty() ? "no bench directory and no warrior" : "no warrior")
            << " given\n";
        return std::nullopt;
    }
    // "bench/" (as a shell completes it) names the same bench as "bench" and gives its leaf.
    request.benchDir = operands.front();
    while (request.benchDir.size() > 1 && request.benchDir.back() == '/') request.benchDir.pop_back();
    request.warriors.assign(operands.begin() + 1, operands.end());
    if (request.settingsPath.empty()) {
        err << programName << ": --settings needs a file name\n";
        return std::nullopt;
    }
    return request;
}

std::string directoryOf(const std::string& path) {
    const std::size_t last = path.rfind(pathSeparator);
    if (last == std::string::npos) return ".";
    return last == 0 ? std::string(pathSeparator) : path.substr(0, last);
}

// The settings as the run holds them when it benchmarks: the start-up read, then the hill cycle's
// re-read with its clamps (a hill rounds below 1 becomes 50). The start-up checks concern the
// run, not its fights, and are not applied.
std::optional<Settings> readFightSettings(const std::string& path, std::ostream& err) {
    const std::optional<std::string> text = readFileBytes(path);
    if (!text) {
        err << programName << ": cannot read the settings file " << path;
        if (!fileExists(path) && !directoryExists(path)) err << " (there is none)";
        err << "; run it in a working directory that holds Tessaro.ini, or name one with --settings FILE\n";
        return std::nullopt;
    }
    Settings settings;
    const std::vector<std::string> masks = warriorMasks();
    (void)loadSettingsText(settings, *text, directoryOf(path), masks);
    (void)reloadSettingsText(settings, *text);
    return settings;
}

// Every start position of warrior 2, each once with either warrior starting.
int allPositionRounds(const Settings& settings) { return everyPositionRounds(simulatorParameters(settings)); }

// A fight of the file against itself, one round: whether the simulator takes it.
std::vector<std::string> trialArguments(const Settings& settings, const std::string& file) {
    return buildArguments(buildCommandPrefix(simulatorParameters(settings), 1), settings.maxProcesses,
                          benchPosition(settings.coreSize), file, file);
}

// Every file must exist and be fought by the simulator; the messages of those that cannot.
bool checkFiles(const std::vector<std::string>& files, const Settings& settings, bool embedded, BattleRunner& runner,
                int width, std::ostream& err) {
    std::vector<std::string> problems(files.size());
    runner.pool().run(files.size(), width, [&](std::size_t i) {
        const std::string& file = files[i];
        if (directoryExists(file)) {
            problems[i] = file + " is a directory, not a warrior file\n";
            return;
        }
        if (!fileExists(file)) {
            problems[i] = "no warrior file " + file + "\n";
            return;
        }
        const std::vector<std::string> arguments = trialArguments(settings, file);
        if (embedded) {
            // Our own simulator's messages in full: the assembler names every faulty line.
            std::ostringstream out;
            std::ostringstream messages;
            const std::vector<std::string> options(arguments.begin() + 1, arguments.end());
            if (mars::runMarsCommandLine(options, out, messages) != 0) {
                problems[i] = file + " cannot be fought:\n" + messages.str();
            }
            return;
        }
        const std::string failure = runFailure(runner.run(arguments));
        if (!failure.empty()) problems[i] = file + " cannot be fought: " + failure + "\n";
    });
    bool good = true;
    for (const std::string& problem : problems) {
        if (problem.empty()) continue;
        err << programName << ": " << problem;
        good = false;
    }
    return good;
}

// The console of the runner's failure notes: standard error.
class ErrorStreamConsole : public Console {
public:
    explicit ErrorStreamConsole(std::ostream& err) : err_(err) {}
    void writeLine(std::string_view text) override { err_ << text << "\n"; }
    std::optional<char> pollKey() override { return std::nullopt; }
    void waitKey() override {}

private:
    std::ostream& err_;
};

std::string fixed2(double value, int width) {
    char text[64];
    std::snprintf(text, sizeof text, "%*.2f", width, value);
    return text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string leftAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

// The bench score as the ;benchscore line holds it (its first six characters), without the
// blanks that fill a shorter one: the total of a table reads as the line under it.
std::string benchLineScore(float score) {
    std::string field = benchScoreField(score);
    field.erase(field.find_last_not_of(' ') + 1);
    return field;
}

double pointsPer100(const BattleResult& result, int rounds) {
    return (3.0 * result.wins + result.ties) * 100.0 / rounds;
}

// One warrior's table: a row per bench warrior, the total last; then the score line.
void printTable(std::ostream& out, const std::string& warrior, const BenchRequest& request,
                const std::vector<std::string>& benchFiles, const std::vector<BattleResult>& results, int rounds,
                float score, const Settings& settings) {
    std::size_t nameWidth = std::string_view("bench warrior").size();
    for (const std::string& file : benchFiles) nameWidth = std::max(nameWidth, file.size());
    out << warrior << " against " << request.benchDir << ": " << benchFiles.size() << " bench warriors, ";
    if (request.allPositions) {
        out << "every start position in both orders (" << rounds << " rounds each)\n";
    } else {
        out << rounds << " rounds each at position " << benchPosition(settings.coreSize) << "\n";
    }
    out << "  " << leftAligned("bench warrior", nameWidth) << "    wins    ties  losses   points\n";
    BattleResult total;
    for (std::size_t i = 0; i < benchFiles.size(); ++i) {
        const BattleResult& r = results[i];
        total.wins += r.wins;
        total.ties += r.ties;
        total.losses += r.losses;
        out << "  " << leftAligned(benchFiles[i], nameWidth) << rightAligned(std::to_string(r.wins), 8)
            << rightAligned(std::to_string(r.ties), 8) << rightAligned(std::to_string(r.losses), 8)
            << fixed2(pointsPer100(r, rounds), 9) << "\n";
    }
    out << "  " << leftAligned("total", nameWidth) << rightAligned(std::to_string(total.wins), 8)
        << rightAligned(std::to_string(total.ties), 8) << rightAligned(std::to_string(total.losses), 8)
        << rightAligned(benchLineScore(score), 9) << "\n";
    if (request.allPositions) {
        out << "all-positions score " << formatBenchScore(score) << "\n";
    } else {
        out << benchLineText(score, leafOf(request.benchDir), rounds) << "\n";
    }
}

}  // namespace

int runBenchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<BenchRequest> parsed = parseRequest(args, err);
    if (!parsed) {
        err << benchCommandUsage;
        return 2;
    }
    const BenchRequest& request = *parsed;
    if (request.help) {
        out << benchCommandUsage;
        return 0;
    }

    const std::optional<Settings> read = readFightSettings(request.settingsPath, err);
    if (!read) return 1;
    const Settings& settings = *read;
    const std::vector<std::string> program = splitCommandText(settings.marsCommand);
    const bool embedded = !program.empty() && isEmbeddedSimulator(program.front());
    if (request.allPositions && !embedded) {
        err << programName << ": --all-positions needs tessaro-mars as the simulator; the settings file "
            << request.settingsPath << " names " << settings.marsCommand << "\n";
        return 1;
    }
    const std::string simulatorError = simulatorStartError(settings.marsCommand, ".");
    if (!simulatorError.empty()) {
        err << programName << ": " << simulatorError << "\n";
        return 1;
    }
    if (request.allPositions && allPositionRounds(settings) < 2) {
        err << programName << ": the core of " << request.settingsPath << " leaves no start position\n";
        return 1;
    }

    if (!directoryExists(request.benchDir)) {
        err << programName << ": no bench directory " << request.benchDir << "\n";
        return 1;
    }
    BenchSetup setup;
    setup.benchDir = request.benchDir;
    setup.masks = warriorMasks();
    // The run takes them in listing order, which does not change the average; sorted, the tables of
    // two runs of the command line up.
    std::vector<std::string> benchFiles = findBenchFiles(setup);
    std::sort(benchFiles.begin(), benchFiles.end());
    if (benchFiles.empty()) {
        err << programName << ": no warriors in " << request.benchDir
            << " (looked for *.red, *.war, *.rc and their upper-case forms)\n";
        return 1;
    }

    const int width = parallelWidth(settings.threads);
    std::unique_ptr<BattleRunner> runner = makeBattleRunner(settings.marsCommand, ".");
    runner->setRoundWidth(width);

    std::vector<std::string> files = request.warriors;
    files.insert(files.end(), benchFiles.begin(), benchFiles.end());
    if (!checkFiles(files, settings, embedded, *runner, width, err)) return 1;

    const int rounds = request.allPositions ? allPositionRounds(settings) : settings.hillRounds;
    setup.hillCommand = BattleCommand{buildCommandPrefix(simulatorParameters(settings), rounds), rounds};
    setup.maxProcesses = settings.maxProcesses;
    setup.coreSize = settings.coreSize;
    setup.hillRounds = rounds;
    // Every fight of every warrior in one batch, so that all cores stay busy to the end; the
    // rounds of each fight spread over the cores too (roundWidth).
    std::vector<BattleJob> jobs;
    for (const std::string& warrior : request.warriors) {
        for (BattleJob& job : request.allPositions ? permutedBenchJobs(setup, setup.hillCommand,
                                                                       benchPosition(settings.coreSize), warrior,
                                                                       benchFiles)
                                                   : benchJobs(setup, warrior, benchFiles)) {
            jobs.push_back(std::move(job));
        }
    }
    ErrorStreamConsole failureConsole(err);
    runner->failures().setConsole(&failureConsole);
    const std::vector<BattleResult> results = runBattles(*runner, jobs, width);
    runner->failures().setConsole(nullptr);

    std::vector<float> scores;
    for (std::size_t w = 0; w < request.warriors.size(); ++w) {
        const auto first = results.begin() + static_cast<std::ptrdiff_t>(w * benchFiles.size());
        const std::vector<BattleResult> own(first, first + static_cast<std::ptrdiff_t>(benchFiles.size()));
        scores.push_back(benchScoreOf(own, rounds));
        if (w > 0) out << "\n";
        printTable(out, request.warriors[w], request, benchFiles, own, rounds, scores.back(), settings);
    }
    if (request.warriors.size() > 1) {
        out << "\nscores (points per 100 rounds, the average over the bench warriors; to 7 significant digits "
               "for scripts, where a table's total is the ;benchscore line's 6 characters)\n";
        for (std::size_t w = 0; w < request.warriors.size(); ++w) {
            out << rightAligned(formatBenchScore(scores[w]), 10) << "  " << request.warriors[w] << "\n";
        }
    }
    const int failed = runner->failures().count();
    if (failed > 0) {
        err << programName << ": " << failed << " of " << jobs.size()
            << " simulator runs failed; each counts as every round lost, as in the run's benchmark\n";
        return 1;
    }
    return 0;
}

}  // namespace tessaro
