// Soup battles per second on the nano example with the embedded runner, and the cost of one battle
// split into its fight, its two battle files and the rest (cell and neighbour draws, random warriors,
// copies and the mutation pass), each part timed on the same stream of battles.
// Usage: bench_soup_battles [battles]   (default 20000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "settings/settings.h"
#include "app/state_files.h"
#include "bench_support.h"
#include "battle/battle.h"
#include "battle/battle_command.h"
#include "battle/embedded_runner.h"
#include "platform/files.h"
#include "soup/cell_file.h"
#include "soup/mutation.h"
#include "soup/neighbours.h"
#include "soup/soup.h"
#include "soup/soup_battle.h"

using namespace tessaro;
using namespace tessaro::bench;
using Clock = std::chrono::steady_clock;

namespace {

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// One self-contained soup in its own temporary copy of the example. The member order matters: dir
// comes before runner because the runner is constructed from its path, and members are initialised
// in declaration order. The fixed seed gives every instance the same random sequence, so two of
// them can be compared.
struct NanoSoup {
    testsupport::TempDir dir{"tessaro-bench-soup"};
    Settings settings;
    CommandPrefixes commands;
    EmbeddedRunner runner;
    Soup soup;
    Warrior candidate;
    RandomSource random{2026};

    NanoSoup() : runner(dir.path().string()) {
        // The copy has to come first, since the settings are read from the copied directory.
        fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir.path(), fs::copy_options::recursive);
        if (!loadSettings(settings, dir.path().string(), warriorMasks()).empty()) {
            std::fprintf(stderr, "the nano example's settings do not load\n");
        }
        // The commands, the soup and the candidate's length all derive from the settings, so these
        // three steps must follow the load.
        commands = buildCommandPrefixes(settings);
        soup = createSoup(settings);
        candidate = Warrior(settings.evoLen);
        // With the variable unset the runner keeps its own round width.
        if (const char* width = std::getenv("TESSARO_BENCH_WIDTH")) runner.setRoundWidth(std::atoi(width));
    }
    SoupBattleContext context() {
        return SoupBattleContext{settings, soup, candidate, random, runner, commands.soupCommand, dir.path().string()};
    }
};

}  // namespace

int main(int argc, char** argv) {
    const int battles = argc > 1 ? std::stoi(argv[1]) : 20000;

    // The whole battle as the run does it.
    NanoSoup whole;
    SoupBattleContext context = whole.context();
    for (int i = 0; i < 2000; ++i) soupBattle(context);  // fill the soup first
    const auto start = Clock::now();
    for (int i = 0; i < battles; ++i) soupBattle(context);
    const double total = seconds(Clock::now() - start);

    // The same steps one by one, each part on its own clock.
    NanoSoup parts;
    SoupBattleContext split = parts.context();
    // The same seed and the same number of untimed battles as the first soup, so that both timed
    // loops start from comparable soups.
    for (int i = 0; i < 2000; ++i) soupBattle(split);
    // The empty braces set each sum to zero; without them the durations would start indeterminate.
    Clock::duration fight{}, files{}, rest{};
    // The runner gets the bare names, as it was built on the directory, while the file writer
    // needs the full paths.
    const std::string first(soupBattleFirstFile), second(soupBattleSecondFile);
    const std::string firstPath = joinPath(parts.dir.path().string(), first);
    const std::string secondPath = joinPath(parts.dir.path().string(), second);
    const std::int32_t evoLen = parts.settings.evoLen;
    for (int i = 0; i < battles; ++i) {
        auto t0 = Clock::now();
        const std::int32_t a = randomCell(parts.soup, parts.random);
        const std::int32_t b = pickNeighbour(parts.soup, a, parts.random);
        // Both cells must hold a warrior before the files are written from them.
        for (std::int32_t cell : {a, b}) {
            if (!isOccupied(parts.soup, cell)) {
                parts.soup.cell(cell) = makeRandomWarrior(cell, parts.random, parts.settings);
            }
        }
        auto t1 = Clock::now();
        writeCellFile(parts.soup, a, evoLen, firstPath, CellFileWrite::InPlace);
        writeCellFile(parts.soup, b, evoLen, secondPath, CellFileWrite::InPlace);
        auto t2 = Clock::now();
        const BattleResult result = runBattle(parts.runner, parts.commands.soupCommand, parts.settings.maxProcesses,
                                              std::nullopt, first, second);
        auto t3 = Clock::now();
        // The margin decides which cell is copied. With soupWins 1, 3 wins and 2 losses give 1, so
        // a is the parent; 2 and 2 give 0, so b is.
        const bool aIsParent = result.wins - result.losses >= parts.settings.soupWins;
        // The mutation works on a copy, so the parent's cell stays unchanged and only the other
        // cell is overwritten.
        parts.candidate = parts.soup.cell(aIsParent ? a : b);
        mutateCandidate(parts.candidate, parts.random, parts.settings);
        parts.soup.cell(aIsParent ? b : a) = parts.candidate;
        auto t4 = Clock::now();
        // The untimed part is split around the files and the fight, so its two intervals are
        // added.
        rest += (t1 - t0) + (t4 - t3);
        files += t2 - t1;
        fight += t3 - t2;
    }
    // Seconds to microseconds: 2 s over 20000 battles is 100 us each.
    const double perBattle = total / battles * 1e6;
    std::printf("nano example soup, %d soup battles (soup rounds = evo rounds %d, core %d, evo len %d)\n", battles,
                whole.commands.soupCommand.rounds, whole.settings.coreSize, evoLen);
    std::printf("whole battle (soupBattle):      %8.3f s  %10.1f battles/s  %7.1f us per battle\n", total,
                battles / total, perBattle);
    std::printf("split, per battle:  fight %7.1f us   two battle files %6.1f us   rest %6.1f us\n",
                seconds(fight) / battles * 1e6, seconds(files) / battles * 1e6, seconds(rest) / battles * 1e6);
    // This adds the two measured parts of the split loop and does not subtract the fight from the
    // whole battle: files of 12 us and a rest of 20 us print 32.
    std::printf("cost beyond the fight: %.1f us per battle (goal: at most 50 us)\n",
                (seconds(files) + seconds(rest)) / battles * 1e6);
    return 0;
}
