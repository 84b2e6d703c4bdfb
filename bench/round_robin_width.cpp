// Round robin of a 50-warrior hill at tiny settings: one fight at a time against one fight per core.
// Usage: bench_round_robin_width [hill rounds]   (default 100; embedded tessaro-mars)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "bench_support.h"
#include "hill/admission.h"
#include "battle/embedded_runner.h"
#include "platform/random_source.h"

using namespace tessaro;
using namespace tessaro::bench;

namespace {

constexpr int kHillSize = 50;

// Fifty small warriors: stones and scanners with different steps, imps and clears,
// small enough for every hill.
void writeHill(const fs::path& dir, Hill& hill) {
    hill.size = kHillSize;
    // Places count from 1, so n serves as place, file name and warrior name alike: n = 7 writes
    // w7.red and puts it at place 7 as W7.
    for (int n = 1; n <= kHillSize; ++n) {
        const std::string number = std::to_string(n);
        std::string name = "w";
        name.append(number).append(".red");
        std::ofstream out(dir / name, std::ios::binary);
        out << ";redcode-tiny\r\n;name W" << n << "\r\n;author bench\r\n;assert 1\r\n";
        // The remainder picks one of four shapes, and the second modulus varies a number within
        // it: n = 40 takes case 0 and adds 40 % 37 + 3 = 6, while n = 36 adds 39. The default
        // shape has no such number, so its warriors differ only in name.
        switch (n % 4) {
            case 0: out << "mov.i $3, @3\r\nadd.ab #" << (n % 37) + 3 << ", $2\r\njmp.b $-2, $0\r\ndat.f #0, #7\r\n"; break;
            case 1: out << "add.ab #" << (n % 29) + 2 << ", $3\r\njmz.f $-1, @2\r\nmov.i $2, @1\r\njmp.b $-3, #0\r\ndat.f #0, #0\r\n"; break;
            case 2: out << "spl.b #0, #0\r\nmov.i $2, >-" << (n % 3) + 1 << "\r\ndjn.f $-1, {-3\r\ndat.f #0, #0\r\n"; break;
            default: out << "spl.b $2, $0\r\nmov.i $0, $1\r\nmov.i $0, $1\r\n"; break;
        }
        out << "end\r\n";
        hill.place(n).fileName = name;
        hill.place(n).residentName = std::string("W").append(number);
    }
}

// Each call builds its own hill, runner and random source, the last from the fixed seed 7, so
// calls with equal rounds differ only in width. The files are rewritten with the same text, which
// lets the calls share dir.
double timeRoundRobin(int width, int rounds, const fs::path& dir) {
    Hill hill;
    writeHill(dir, hill);
    RoundRobinSetup setup;
    setup.simulator.marsCommand = "tessaro-mars";
    // The tiny hill's settings.
    setup.simulator.coreSize = 800;
    setup.simulator.maxCycles = 8000;
    setup.simulator.maxProcesses = 800;
    setup.simulator.maxLength = 20;
    setup.simulator.minDistance = 20;
    // rounds goes in twice, into the command prefix and beside it, and both must come from the
    // same value.
    setup.hillCommand = {buildCommandPrefix(setup.simulator, rounds), rounds};
    setup.width = width;
    EmbeddedRunner runner(dir.string());
    RandomSource random(7);
    StopAfterPolls console(1);
    // Writing the warriors and the set-up stay outside the timed stretch.
    const auto start = std::chrono::steady_clock::now();
    playRoundRobin(hill, setup, runner, random, console);
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::stoi(argv[1]) : 100;
    const testsupport::TempDir dir("tessaro-bench-rr");
    const int cores = parallelWidth(0);
    // The time is thrown away, so that first-use costs do not fall on the single-thread run, the
    // base of the speed-ups.
    timeRoundRobin(cores, 5, dir.path());  // warm-up
    std::printf("round robin of %d warriors (%d fights of %d rounds, tiny: core 800), embedded tessaro-mars\n", kHillSize,
                kHillSize * (kHillSize - 1) / 2, rounds);
    const double one = timeRoundRobin(1, rounds, dir.path());
    std::printf("threads  1: %8.3f s\n", one);
    // Doubling stops short of cores, which gets its own run below: 8 cores give 2, 4 and then 8; 6
    // cores give 2, 4 and then 6.
    for (int width = 2; width < cores; width *= 2) {
        const double t = timeRoundRobin(width, rounds, dir.path());
        std::printf("threads %2d: %8.3f s  speed-up %5.2fx = %.2f x threads\n", width, t, one / t, one / t / width);
    }
    const double all = timeRoundRobin(cores, rounds, dir.path());
    const double speedUp = one / all;
    std::printf("threads %2d: %8.3f s  speed-up %5.2fx = %.2f x cores (all cores; goal: at least 0.7 x cores)\n",
                cores, all, speedUp, speedUp / cores);
    return 0;
}
