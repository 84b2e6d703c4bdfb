// The benchmark: bench files found mask by mask, all fights run side by side and summed in
// order, the bench line rewritten through warrior.tmp, the score line and the top score.
#include "report/benchmark.h"

#include "battle/battle.h"
#include "hill/hill_store.h"
#include "mars/redcode.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/number_format.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

// Scores a warrior by fighting it against the bench files and keeps the result in the warrior's
// own file. The bench files found from the masks become a list of battle jobs, the runner plays
// them, and the wins and ties are averaged into one score that is written into the file and
// printed. With a confirmation set, a promising newcomer is fought again over many start
// positions, and that second score decides who holds the top. Score lines go into a file before it
// is copied to the top score file, so the copy carries them.
constexpr const char* benchScratchName = "warrior.tmp";
constexpr const char* disablingMessage = "(bench warriors removed, disabling benchmarking)";

// Writes the lines over the file through the scratch file in workDir, then deletes the scratch.
void rewriteThroughScratch(const std::string& filePath, const std::string& workDir,
                           const std::vector<std::string>& lines) {
    const std::string scratch = pathInWorkDir(workDir, benchScratchName);
    // The target is copied over only when the scratch was written, so a failed write leaves the
    // warrior file as it was.
    if (overwriteLines(scratch, lines)) copyFile(scratch, filePath);
    deleteFile(scratch);
}

}  // namespace

std::vector<std::string> findBenchFiles(const BenchSetup& setup) {
    std::vector<std::string> files;
    for (const std::string& mask : setup.masks) {
        // An empty benchDir joins to "/mask": the root directory.
        const std::string pattern = joinPath(setup.benchDir, mask);
        // The listing looks inside workDir, but the names returned stay relative to it. Nothing
        // removes duplicates: a file matched by two masks is fought twice and weighs double in the
        // mean.
        for (const std::string& name : listMatchingFiles(pathInWorkDir(setup.workDir, pattern))) {
            files.push_back(joinPath(setup.benchDir, name));
        }
    }
    return files;
}

void writeBenchLine(const std::string& filePath, const std::string& workDir, float benchScore,
                    const std::string& benchDirLeaf, int hillRounds) {
    // A file that cannot be read is left alone rather than replaced by an empty one.
    if (!readFileBytes(filePath)) return;
    std::vector<std::string> lines = readLines(filePath);
    const std::string replacement = benchLineText(benchScore, benchDirLeaf, hillRounds);
    // A file without a bench line gains none here; its lines are written back as they were read.
    for (std::string& line : lines) {
        if (isBenchLine(line)) line = replacement;
    }
    rewriteThroughScratch(filePath, workDir, lines);
}

int everyPositionRounds(const SimulatorParameters& simulator) {
    const int separation = static_cast<int>(mars::resolvedDistance(simulator.minDistance, simulator.maxLength));
    // With a core of 8000 and a separation of 100 this gives 2 * (8001 - 200) = 15602 rounds.
    return 2 * (simulator.coreSize + 1 - 2 * separation);
}

Confirmation confirmationFor(const SimulatorParameters& simulator, const std::string& benchDirLeaf) {
    const int every = everyPositionRounds(simulator);
    // Exactly confirmationSampleRounds rounds still count as a full run; 15602 is above 12000, so
    // that case is sampled.
    const bool sampled = every > confirmationSampleRounds;
    const int rounds = sampled ? confirmationSampleRounds : every;
    Confirmation confirmation;
    confirmation.command = BattleCommand{buildCommandPrefix(simulator, rounds), rounds};
    confirmation.seedPosition = benchPosition(simulator.coreSize);
    // This text is also the key by which readConfirmedScore recognises a stored score. Changing
    // its wording, or a setting that enters it, makes stored scores stop matching, and the top
    // warrior is then confirmed again.
    confirmation.description =
        benchDirLeaf + ", " +
        (sampled ? formatPlain(rounds) + " of the " + formatPlain(every) + " positions and orders from " +
                       formatPlain(confirmation.seedPosition)
                 : "every position and order, " + formatPlain(rounds) + " rounds");
    return confirmation;
}

std::vector<BattleJob> permutedBenchJobs(const BenchSetup& setup, const BattleCommand& command, int seedPosition,
                                         const std::string& warriorFile, const std::vector<std::string>& benchFiles) {
    std::vector<BattleJob> jobs;
    jobs.reserve(benchFiles.size());
    for (const std::string& benchFile : benchFiles) {
        jobs.push_back(makeBattleJob(command, setup.maxProcesses, seedPosition, warriorFile, benchFile, Permute::Yes));
    }
    return jobs;
}

std::optional<float> readConfirmedScore(const std::string& filePath, const std::string& description) {
    std::optional<float> score;
    for (const std::string& line : readLines(filePath)) {
        // No early exit, so a later matching line overrides an earlier one.
        if (const std::optional<float> read = confirmedScoreOfLine(line, description)) score = read;
    }
    return score;
}

void writeConfirmedLine(const std::string& filePath, const std::string& workDir, float confirmedScore,
                        const std::string& description) {
    // Without this check an unreadable file would be replaced by one holding just the confirmed
    // line.
    if (!readFileBytes(filePath)) return;
    std::vector<std::string> lines = readLines(filePath);
    const std::string line = confirmedLineText(confirmedScore, description);
    bool replaced = false;
    // Both are insertion indexes, one past the line found, and 0 means none was found. With
    // comments at indexes 0 to 3 and the bench line at 2, afterBench is 3 and afterComments 4, so
    // the new line goes in at 3, directly below the bench line.
    std::size_t afterBench = 0;
    std::size_t afterComments = 0;
    bool inComments = true;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The description is not compared here: a line from a different confirmation is
        // overwritten too.
        if (isConfirmedLine(lines[i])) {
            lines[i] = line;
            replaced = true;
        }
        if (isBenchLine(lines[i])) afterBench = i + 1;
        // Once a line does not start with a semicolon this stays false, so comments further down
        // in the code cannot move the insertion point.
        inComments = inComments && lines[i].starts_with(';');
        if (inComments) afterComments = i + 1;
    }
    if (!replaced) {
        const std::size_t at = afterBench > 0 ? afterBench : afterComments;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
    }
    rewriteThroughScratch(filePath, workDir, lines);
}

float confirmedScoreOf(const BenchSetup& setup, const std::string& warriorFile,
                       const std::vector<std::string>& benchFiles, BattleRunner& runner) {
    // The setup must hold a confirmation; both callers in this file check that first.
    const Confirmation& confirmation = *setup.confirmation;
    const std::vector<BattleJob> jobs =
        permutedBenchJobs(setup, confirmation.command, confirmation.seedPosition, warriorFile, benchFiles);
    // Dividing by the confirmation's own rounds puts the result on the same per-100-rounds scale
    // as a bench score, which is what lets benchmarkWarrior compare the two.
    return benchScoreOf(runBattles(runner, jobs, setup.width), confirmation.command.rounds);
}

std::optional<float> confirmTopWarrior(const BenchSetup& setup, BattleRunner& runner, Console& console) {
    const std::string path = pathInWorkDir(setup.workDir, topScoreFileName);
    if (!setup.confirmation || !fileExists(path)) return std::nullopt;
    // A stored score that matches saves replaying all the confirmation fights at start-up.
    if (const std::optional<float> stored = readConfirmedScore(path, setup.confirmation->description)) return stored;
    const std::vector<std::string> benchFiles = findBenchFiles(setup);
    if (benchFiles.empty()) return std::nullopt;
    const float confirmed = confirmedScoreOf(setup, topScoreFileName, benchFiles, runner);
    writeConfirmedLine(path, setup.workDir, confirmed, setup.confirmation->description);
    console.writeLine("Confirmed score = " + formatBenchScore(confirmed) + "  " + topScoreFileName);
    return confirmed;
}

std::vector<BattleJob> benchJobs(const BenchSetup& setup, const std::string& warriorFile,
                                 const std::vector<std::string>& benchFiles) {
    std::vector<BattleJob> jobs;
    jobs.reserve(benchFiles.size());
    for (const std::string& benchFile : benchFiles) {
        jobs.push_back(makeBattleJob(setup.hillCommand, setup.maxProcesses, benchPosition(setup.coreSize),
                                     warriorFile, benchFile));
    }
    return jobs;
}

float benchScoreOf(const std::vector<BattleResult>& results, int rounds) {
    if (results.empty()) return 0.0f;
    double sum = 0.0;
    for (const BattleResult& result : results) sum += 3.0 * result.wins + result.ties;
    const double fights = static_cast<double>(results.size());
    // Two fights of 250 rounds with 100 wins and 50 ties, and 80 wins and 10 ties, give 350 and
    // 250 points; the mean 300 times 100 / 250 is 120. The sum stays in double and is narrowed
    // once at the end. The rounds must not be zero.
    return static_cast<float>((100.0 / rounds) * (sum / fights));
}

BenchOutcome benchmarkWarrior(const BenchNewcomer& newcomer, const BenchSetup& setup, std::int32_t& enableBench,
                              float& topScore, BattleRunner& runner, Console& console,
                              std::optional<float>* confirmedTop) {
    BenchOutcome outcome;
    const std::vector<std::string> benchFiles = findBenchFiles(setup);
    if (benchFiles.empty()) {
        console.writeLine(disablingMessage);
        // The flag belongs to the caller, and nothing in this function turns it back on.
        enableBench = 0;
        return outcome;
    }
    // Every position is the same and no fight depends on another, so they run side by side;
    // the sum is taken in bench order.
    const std::vector<BattleJob> jobs = benchJobs(setup, newcomer.fileName, benchFiles);
    // hillRounds has to equal the rounds that hillCommand plays, or the score is scaled wrongly.
    outcome.benchScore = benchScoreOf(runBattles(runner, jobs, setup.width), setup.hillRounds);
    outcome.benchmarked = true;

    const std::string filePath = pathInWorkDir(setup.workDir, newcomer.fileName);
    writeBenchLine(filePath, setup.workDir, outcome.benchScore, setup.benchDirLeaf, setup.hillRounds);
    console.writeLine("Bench score = " + formatBenchScore(outcome.benchScore) + "  " + newcomer.origin + " Gen " +
                      formatPlain(newcomer.generation));
    // A tie keeps the present top warrior.
    bool replaces = outcome.benchScore > topScore;
    if (setup.confirmation) {
        // One position's score is luck as much as strength: only an every-position (or sampled)
        // score higher than the confirmed top score takes the top.
        std::optional<float>& top = *confirmedTop;
        replaces = false;
        // The bench score is the gate to the confirmation fights. With a confirmed top of 150, a
        // newcomer at 149 is turned away without them; one at 160 that confirms at 148 has its
        // line written but does not take the top.
        if (!top || outcome.benchScore > *top) {
            const float confirmed = confirmedScoreOf(setup, newcomer.fileName, benchFiles, runner);
            outcome.confirmedScore = confirmed;
            writeConfirmedLine(filePath, setup.workDir, confirmed, setup.confirmation->description);
            replaces = !top || confirmed > *top;
            // The message must be built before top is overwritten, as it prints the old value.
            // Reading *top is valid there, because replaces is false only when a top score exists.
            console.writeLine("Confirmed score = " + formatBenchScore(confirmed) +
                              (replaces ? std::string("  new top score") : "  top score " + formatBenchScore(*top)));
            if (replaces) top = confirmed;
        }
    }
    if (replaces) {
        copyFile(filePath, pathInWorkDir(setup.workDir, topScoreFileName));
        // Even with a confirmation this stores the bench score, not the confirmed one, so topScore
        // can fall when a new warrior takes over.
        topScore = storedTopScore(outcome.benchScore);
        outcome.newTopScore = true;
    }
    return outcome;
}

}  // namespace tessaro
