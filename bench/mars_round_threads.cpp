// Rounds of one fight on several threads: tessaro-mars -j N against -j 1 on standard fights
// (core 8000, 80000 cycles) of the differential set, both sides interleaved fight by fight, outputs compared.
// Usage: bench_mars_round_threads [--threads N] [--rounds R] [--repeats K]   (defaults 8, 200, 3)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "mars/command_line.h"
#include "mars/match.h"
#include "support/temp_dir.h"
#include "support/warrior_generator.h"

namespace {

using Clock = std::chrono::steady_clock;

// Holds the paths of the two source files, not the warriors, so the files must exist for as long
// as the fight is timed.
struct Fight {
    std::string first, second;
};

// The standard fights of the differential set (generated pairs, first seeds), without the pairs
// where a warrior uses P-space (those play their rounds one after another whatever -j says).
std::vector<Fight> writeFights(const std::filesystem::path& dir, int count) {
    std::vector<Fight> fights;
    // The loop ends on accepted pairs, not on seeds tried, so the last seed can be higher than
    // count.
    for (std::uint64_t seed = 1; static_cast<int>(fights.size()) < count; ++seed) {
        const std::vector<mars::LoadedWarrior> pair = mars::casePair(mars::generateCase(seed, "standard"));
        if (mars::usesPSpace(pair[0]) || mars::usesPSpace(pair[1])) continue;
        Fight fight;
        // Named by seed, so skipped pairs leave gaps in the numbering but names never clash.
        fight.first = (dir / ("a" + std::to_string(seed) + ".red")).string();
        fight.second = (dir / ("b" + std::to_string(seed) + ".red")).string();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a fight reads it.
        std::ofstream(fight.first, std::ios::binary) << mars::warriorSource(pair[0]);
        std::ofstream(fight.second, std::ios::binary) << mars::warriorSource(pair[1]);
        fights.push_back(fight);
    }
    return fights;
}

// Times the whole command line call in this process, set-up included, and hands back its standard
// output for comparison.
double timeFight(const Fight& fight, int rounds, int threads, std::string& output) {
    // Only the rounds, the thread count and the files vary. Two calls for one fight thus differ in
    // -j alone, which makes their outputs comparable.
    const std::vector<std::string> args = {"-b", "-k", "-r", std::to_string(rounds), "-s", "8000", "-c", "80000",
                                           "-p", "8000", "-l", "100", "-d", "100", "-F", "4000",
                                           "-j", std::to_string(threads), fight.first, fight.second};
    std::ostringstream out, err;
    const auto start = Clock::now();
    mars::runMarsCommandLine(args, out, err);
    output = out.str();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    int threads = 8, rounds = 200, repeats = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        // Every option takes a whole number, so the value is converted before the key is looked
        // at.
        const int value = std::stoi(argv[i + 1]);
        if (key == "--threads") threads = value;
        else if (key == "--rounds") rounds = value;
        else if (key == "--repeats") repeats = value;
        else { std::fprintf(stderr, "unknown option %s\n", key.c_str()); return 2; }
    }
    // Lives until main returns, because the paths in fights point into it.
    const tessaro::testsupport::TempDir dir("tessaro-bench-round-threads");
    const std::vector<Fight> fights = writeFights(dir.path(), 16);
    std::printf("standard fights (core 8000, 80000 cycles), %zu pairs x %d rounds; load before: %s\n", fights.size(),
                rounds, loadAverage().c_str());
    bool same = true;
    double totalOne = 0, totalMany = 0;
    for (int r = 0; r < repeats; ++r) {
        double one = 0, many = 0;
        for (const Fight& fight : fights) {
            std::string a, b;
            one += timeFight(fight, rounds, 1, a);
            many += timeFight(fight, rounds, threads, b);
            // Once false it stays false, while the timing carries on.
            same = same && a == b;
        }
        totalOne += one;
        totalMany += many;
        // With 8 s on one thread and 2 s on 8 threads this prints 4.00x and 0.50 x threads, just
        // at the goal.
        std::printf("repeat %d: -j 1 %7.3f s   -j %d %7.3f s   speed-up %5.2fx = %.2f x threads\n", r + 1, one, threads,
                    many, one / many, one / many / threads);
    }
    // The ratio of the summed times, not the mean of the ratios: repeats of 8 s to 2 s and 2 s to
    // 1 s give 10 / 3 = 3.33x, not 3x.
    std::printf("all repeats: speed-up %.2fx = %.2f x threads (goal: at least 0.5 x threads); outputs %s; load after: %s\n",
                totalOne / totalMany, totalOne / totalMany / threads, same ? "identical" : "DIFFER",
                loadAverage().c_str());
    // Depends on the outputs alone; missing the speed goal still returns 0.
    return same ? 0 : 1;
}
