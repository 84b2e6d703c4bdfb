// The benchmark of a surviving newcomer: its fights against every bench warrior, the average
// score written into its file's ";benchscore " line, the console line and the top score.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_command.h"

namespace tessaro {

class BattleRunner;
class Console;

// Everything a benchmark needs besides the newcomer.
struct BenchSetup {
    // Working directory of the run: the newcomer, warrior.tmp and topscore.red live there, and
    // a relative benchDir is taken inside it.
    std::string workDir = ".";
    std::string benchDir;
    std::string benchDirLeaf;
    // The warrior file masks, tried in this order.
    std::vector<std::string> masks;
    BattleCommand hillCommand;
    int maxProcesses = 0;
    int coreSize = 0;
    int hillRounds = 0;
    // Fights run at once (below 1: one per core); the outcome does not depend on it.
    int width = 1;
};

// The newcomer as the benchmark sees it: its file inside the working directory and the
// origin and generation printed on the score line.
struct BenchNewcomer {
    std::string fileName;
    std::string origin;
    std::int32_t generation = 0;
};

struct BenchOutcome {
    float benchScore = 0.0f;  // 0 when no fight was run
    bool benchmarked = false;  // false when the bench warriors were gone
    bool newTopScore = false;  // topscore.red and topScore were replaced
};

// The bench files: for every mask in order, benchDir + "/" + each matching name in listing order.
std::vector<std::string> findBenchFiles(const BenchSetup& setup);

// The benchmark's fights of one warrior: named first, at position floor(coreSize / 2), against
// every bench file in order, with hillCommand.
std::vector<BattleJob> benchJobs(const BenchSetup& setup, const std::string& warriorFile,
                                 const std::vector<std::string>& benchFiles);

// The average points per 100 rounds of fights of the given rounds each: (100 / rounds) times the
// mean of 3 x wins + ties, in single precision; 0 without fights.
float benchScoreOf(const std::vector<BattleResult>& results, int rounds);

// Fights the newcomer (named first, at position floor(coreSize / 2)) against every bench file,
// writes its bench line, prints "Bench score = ..." and replaces topscore.red and topScore when
// the score beats topScore. Without bench files it prints the disabling line, sets enableBench
// to 0 and returns a score of 0.
BenchOutcome benchmarkWarrior(const BenchNewcomer& newcomer, const BenchSetup& setup, std::int32_t& enableBench,
                              float& topScore, BattleRunner& runner, Console& console);

// The line that stands for ";benchscore ..." after a benchmark: the score text cut or padded to
// six characters, then " (", the bench directory's leaf, a blank, the rounds and " rounds)".
std::string benchLineText(float benchScore, const std::string& benchDirLeaf, int hillRounds);

// Rewrites every ";benchscore " line of the file through the scratch file warrior.tmp beside it
// (in workDir); the file is replaced atomically and warrior.tmp deleted. Every line ends CR LF.
void writeBenchLine(const std::string& filePath, const std::string& workDir, float benchScore,
                    const std::string& benchDirLeaf, int hillRounds);

}  // namespace tessaro
