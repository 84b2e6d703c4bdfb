// The benchmark: bench files found mask by mask, all fights run side by side and summed in
// order, the bench line rewritten through warrior.tmp, the score line and the top score.
#include "report/benchmark.h"

#include "battle/battle.h"
#include "hill/hill_store.h"
#include "platform/console.h"
#include "platform/files.h"
#include "text/number_format.h"

namespace tessaro {

namespace {

constexpr std::string_view benchPrefix = ";benchscore ";
constexpr const char* benchScratchName = "warrior.tmp";
constexpr const char* disablingMessage = "(bench warriors removed, disabling benchmarking)";

}  // namespace

std::vector<std::string> findBenchFiles(const BenchSetup& setup) {
    std::vector<std::string> files;
    for (const std::string& mask : setup.masks) {
        // An empty benchDir joins to "/mask": the root directory.
        const std::string pattern = joinPath(setup.benchDir, mask);
        for (const std::string& name : listMatchingFiles(pathInWorkDir(setup.workDir, pattern))) {
            files.push_back(joinPath(setup.benchDir, name));
        }
    }
    return files;
}

std::string benchLineText(float benchScore, const std::string& benchDirLeaf, int hillRounds) {
    const std::string field = (formatBenchScore(benchScore) + "     ").substr(0, 6);
    return std::string(benchPrefix) + field + " (" + benchDirLeaf + " " + formatPlain(hillRounds) + " rounds)";
}

void writeBenchLine(const std::string& filePath, const std::string& workDir, float benchScore,
                    const std::string& benchDirLeaf, int hillRounds) {
    // A file that cannot be read is left alone rather than replaced by an empty one.
    if (!readFileBytes(filePath)) return;
    std::vector<std::string> lines = readLines(filePath);
    const std::string replacement = benchLineText(benchScore, benchDirLeaf, hillRounds);
    for (std::string& line : lines) {
        if (line.compare(0, benchPrefix.size(), benchPrefix) == 0) line = replacement;
    }
    const std::string scratch = pathInWorkDir(workDir, benchScratchName);
    if (overwriteLines(scratch, lines)) copyFile(scratch, filePath);
    deleteFile(scratch);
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
    return static_cast<float>((100.0 / rounds) * (sum / fights));
}

BenchOutcome benchmarkWarrior(const BenchNewcomer& newcomer, const BenchSetup& setup, std::int32_t& enableBench,
                              float& topScore, BattleRunner& runner, Console& console) {
    BenchOutcome outcome;
    const std::vector<std::string> benchFiles = findBenchFiles(setup);
    if (benchFiles.empty()) {
        console.writeLine(disablingMessage);
        enableBench = 0;
        return outcome;
    }
    // Every position is the same and no fight depends on another, so they run side by side;
    // the sum is taken in bench order.
    const std::vector<BattleJob> jobs = benchJobs(setup, newcomer.fileName, benchFiles);
    outcome.benchScore = benchScoreOf(runBattles(runner, jobs, setup.width), setup.hillRounds);
    outcome.benchmarked = true;

    const std::string filePath = pathInWorkDir(setup.workDir, newcomer.fileName);
    writeBenchLine(filePath, setup.workDir, outcome.benchScore, setup.benchDirLeaf, setup.hillRounds);
    console.writeLine("Bench score = " + formatBenchScore(outcome.benchScore) + "  " + newcomer.origin + " Gen " +
                      formatPlain(newcomer.generation));
    if (outcome.benchScore > topScore) {
        copyFile(filePath, pathInWorkDir(setup.workDir, topScoreFileName));
        topScore = static_cast<float>(static_cast<double>(outcome.benchScore) + 0.0001);
        outcome.newTopScore = true;
    }
    return outcome;
}

}  // namespace tessaro
