// A whole run of the nano example with the soup off (Mutation 0), this build's tessaro against a
// baseline tessaro (for example one built from main), taking turns: each run gets the same seconds,
// then q; the figures are the evolution cycles of the hill cycles it finished (evo.ini), the hill
// cycles (age.ini) and the rounds those took.
// Usage: bench_soup_off_run BASELINE_TESSARO [seconds per run, default 10] [turns, default 3]
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"

using namespace tessaro;
using namespace tessaro::bench;

namespace {

// The nano example's fight sizes: a candidate fights evo rounds 50; an admission costs a round robin
// of 10 * 9 / 2 fights of hill rounds 100. The runs differ in how often they admit (their seeds come
// from the clock), so rounds fought per second is the fair measure of a whole run's speed.
constexpr double evoRounds = 50;
constexpr double roundRobinRounds = 45 * 100;

double firstNumber(const fs::path& path) {
    std::ifstream in(path);
    double value = 0;
    in >> value;
    return value;
}

struct RunFigures {
    double cycles = 0;
    double hillCycles = 0;
    double rounds() const { return cycles * evoRounds + hillCycles * roundRobinRounds; }
};

// Runs program in a fresh copy of the nano example for the given seconds, then sends q.
RunFigures timedRun(const fs::path& program, int seconds) {
    const testsupport::TempDir dir("tessaro-bench-soup-off");
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir.path(), fs::copy_options::recursive);
    std::ofstream(dir.path() / "Tessaro.ini", std::ios::app | std::ios::binary) << "\r\nMutation   :0\r\n";
    int keys[2];
    if (::pipe(keys) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(keys[0], 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::close(keys[0]);
        ::close(keys[1]);
        if (::chdir(dir.path().c_str()) != 0) ::_exit(127);
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(keys[0]);
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    const char q = 'q';
    if (::write(keys[1], &q, 1) != 1) std::fprintf(stderr, "cannot send q\n");
    ::close(keys[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    RunFigures figures;
    figures.cycles = firstNumber(dir.path() / "evo.ini") - 1.0;
    figures.hillCycles = firstNumber(dir.path() / "age.ini");
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_soup_off_run BASELINE_TESSARO [seconds] [turns]\n");
        return 2;
    }
    const fs::path baseline = fs::absolute(argv[1]);
    const fs::path ours = programDirectory() / "tessaro";
    const int seconds = argc > 2 ? std::stoi(argv[2]) : 10;
    const int turns = argc > 3 ? std::stoi(argv[3]) : 3;
    RunFigures base, mine;
    for (int turn = 0; turn < turns; ++turn) {
        for (const bool isBaseline : {true, false}) {
            const RunFigures run = timedRun(isBaseline ? baseline : ours, seconds);
            RunFigures& total = isBaseline ? base : mine;
            total.cycles += run.cycles;
            total.hillCycles += run.hillCycles;
            std::printf("turn %d %-9s %10.0f evolution cycles %6.0f hill cycles in %d s\n", turn + 1,
                        isBaseline ? "baseline" : "this", run.cycles, run.hillCycles, seconds);
        }
    }
    const double time = static_cast<double>(seconds) * turns;
    std::printf("nano example, soup off, %d turns of %d s each\n", turns, seconds);
    std::printf("baseline %s: %10.1f evolution cycles/s  %7.1f hill cycles/s\n", baseline.c_str(),
                base.cycles / time, base.hillCycles / time);
    std::printf("this build %s: %10.1f evolution cycles/s  %7.1f hill cycles/s\n", ours.c_str(), mine.cycles / time,
                mine.hillCycles / time);
    std::printf("baseline:   %12.0f rounds fought/s\nthis build: %12.0f rounds fought/s\n", base.rounds() / time,
                mine.rounds() / time);
    std::printf("ratio this / baseline, rounds fought: %.3f (goal: no slower, 1.0 or more within noise)\n",
                mine.rounds() / base.rounds());
    return 0;
}
