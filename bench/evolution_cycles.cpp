// Evolution cycles per second on the nano example: our simulator embedded in-process against the
// same simulator started as a child process through another name (a symbolic link).
// Usage: bench_evolution_cycles [cycles]   (default 2000; admissions are switched off)
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/cycle_driver.h"
#include "app/evolver.h"
#include "app/startup.h"
#include "bench_support.h"

using namespace tessaro;
using namespace tessaro::bench;

namespace {

// Runs the given number of evolution cycles of the nano example with marsCommand; returns seconds.
double timeCycles(const std::string& marsCommand, int cycles, const fs::path& mars) {
    const testsupport::TempDir dir("tessaro-bench-cycles");
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir.path(), fs::copy_options::recursive);
    fs::create_symlink(mars, dir.path() / "nanomars");
    // No candidate passes, so every cycle is one candidate and one fight; the later lines win.
    std::ofstream(dir.path() / "Tessaro.ini", std::ios::app | std::ios::binary)
        << "\r\nthreshold  :100000\r\nmars       :" << marsCommand << "\r\n";
    StopAfterPolls console(cycles);
    Evolver evolver(console, 12345, dir.path().string());
    if (!startUp(evolver)) {
        std::fprintf(stderr, "start-up failed for %s\n", marsCommand.c_str());
        return 0;
    }
    const auto start = std::chrono::steady_clock::now();
    runCycleDriver(evolver);
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const int cycles = argc > 1 ? std::stoi(argv[1]) : 2000;
    const fs::path mars = programDirectory() / "tessaro-mars";
    const fs::path link = fs::absolute(mars);
    const double embedded = timeCycles("tessaro-mars", cycles, link);
    const double process = timeCycles("./nanomars", cycles, link);
    std::printf("nano example, %d evolution cycles each (evo rounds 50, core 80)\n", cycles);
    std::printf("embedded runner (tessaro-mars in-process): %8.3f s  %10.1f cycles/s\n", embedded, cycles / embedded);
    std::printf("process runner  (./nanomars -> tessaro-mars): %8.3f s  %10.1f cycles/s\n", process, cycles / process);
    std::printf("speed-up of the embedded runner: %.1fx (goal: at least 5x)\n", process / embedded);
    return 0;
}
