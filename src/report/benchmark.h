// The benchmark of a surviving newcomer: its fights against every bench warrior, the average
// score written into its file's ";benchscore " line, the console line and the top score.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_command.h"

namespace tessaro {

class BattleRunner;
class Console;

// Rounds per pair of the confirmation sample where playing every start position in both orders
// would take more rounds (at standard: 15602). Two samples of this size, seeded from positions 4000
// and 2345, scored each of 45 standard survivors within 1 point of each other (at most 0.57 apart;
// with 10000 rounds one of them was 1.34 apart, with 8000 four of them more than 1).
inline constexpr int confirmationSampleRounds = 12000;

// How a warrior that may take the top score is scored again: against every bench warrior with
// tessaro-mars -P (each round another start position and order, drawn without repeats from the
// permutation seeded by the fixed position), over every position in both orders, or over the
// first confirmationSampleRounds of that permutation, the same for every warrior.
struct Confirmation {
    BattleCommand command;    // the simulator prefix with the confirmation's rounds (-P is added per fight)
    int seedPosition = 0;     // the -F value that seeds the permutation
    std::string description;  // what the file's ";confirmed " line says after the score
};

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
    // When set, the top score is a confirmed score (see benchmarkWarrior).
    std::optional<Confirmation> confirmation;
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
    std::optional<float> confirmedScore;  // the newcomer's confirmed score, when it was confirmed
};

// Rounds that play every start position once with either warrior starting: twice the positions
// of warrior 2 (the core less twice the distance tessaro-mars keeps, -d 0 meaning -l, plus one).
int everyPositionRounds(const SimulatorParameters& simulator);

// The confirmation of a run with these simulator settings and this bench directory leaf: every
// position in both orders when that is at most confirmationSampleRounds rounds, else that many
// of them; the permutation is seeded at the benchmark's position, floor(coreSize / 2).
Confirmation confirmationFor(const SimulatorParameters& simulator, const std::string& benchDirLeaf);

// One warrior's fights (named first) against every bench file with -P added to the command: each
// fight plays the command's rounds over the start positions and orders drawn from seedPosition.
std::vector<BattleJob> permutedBenchJobs(const BenchSetup& setup, const BattleCommand& command, int seedPosition,
                                         const std::string& warriorFile, const std::vector<std::string>& benchFiles);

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
// With a confirmation in the setup, confirmedTop (which must be given) is the top score instead:
// a newcomer whose bench score beats it, or any newcomer while there is none, is confirmed (its
// ";confirmed " line written and "Confirmed score = ..." printed), and it replaces topscore.red,
// confirmedTop and topScore (its bench score plus 0.0001) only when its confirmed score is higher.
BenchOutcome benchmarkWarrior(const BenchNewcomer& newcomer, const BenchSetup& setup, std::int32_t& enableBench,
                              float& topScore, BattleRunner& runner, Console& console,
                              std::optional<float>* confirmedTop = nullptr);

// The score of a warrior file in workDir against the bench files over the setup's confirmation.
float confirmedScoreOf(const BenchSetup& setup, const std::string& warriorFile,
                       const std::vector<std::string>& benchFiles, BattleRunner& runner);

// The top score of the run's topscore.red at start-up when the setup confirms: the value of its
// ";confirmed " line when that line describes this confirmation; otherwise (a file from before,
// or confirmed another way) the file is confirmed now, its line written and the score printed.
// Nothing when there is no topscore.red or no bench file.
std::optional<float> confirmTopWarrior(const BenchSetup& setup, BattleRunner& runner, Console& console);

// The score of the file's last ";confirmed " line whose description is the given one; nothing
// when there is none (or the file is missing).
std::optional<float> readConfirmedScore(const std::string& filePath, const std::string& description);

// Writes the confirmed line into the file through warrior.tmp in workDir, in place of every
// ";confirmed " line it has, or else after its last ";benchscore " line, or else after the comment
// lines that open it. Every line ends CR LF; a file that cannot be read is left alone.
void writeConfirmedLine(const std::string& filePath, const std::string& workDir, float confirmedScore,
                        const std::string& description);

// Rewrites every ";benchscore " line of the file through the scratch file warrior.tmp beside it
// (in workDir); the file is replaced atomically and warrior.tmp deleted. Every line ends CR LF.
void writeBenchLine(const std::string& filePath, const std::string& workDir, float benchScore,
                    const std::string& benchDirLeaf, int hillRounds);

}  // namespace tessaro
