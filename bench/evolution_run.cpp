// Whole runs of the evolver as a user starts them: the program in a copy of an example, with
// its admissions and round robins, stopped with q after a fixed time; evolution cycles per second are
// counted from the "After N evolution cycles" lines. The sides of a comparison run interleaved.
// Usage: bench_evolution_run [--seconds S] [--repeats K] [--settings nano|tiny|standard|all]
//                            [--baseline PATH-TO-AN-OLDER-tessaro]...     (defaults 20, 2, all, none)
//   nano: as shipped (all cores), embedded simulator, against the same simulator as a process per
//         fight, and against each baseline program given;
//   tiny, standard: those examples as shipped, all cores against threads 1.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "platform/cores.h"

using namespace tessaro::bench;

namespace {

struct Side {
    std::string label;
    std::string program;
    std::string example;   // the folder of examples/ the run starts from
    std::string settings;  // lines appended to its Tessaro.ini (later lines win)
};

std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// Runs the program for the given seconds in a fresh copy of its example; returns the evolution
// cycles of the hill cycles it finished.
long runFor(const Side& side, int seconds, const fs::path& mars) {
    const tessaro::testsupport::TempDir dir("tessaro-bench-run");
    fs::copy(fs::path(TESSARO_SOURCE_DIR "/examples") / side.example, dir.path(), fs::copy_options::recursive);
    fs::create_symlink(mars, dir.path() / "nanomars");
    std::ofstream(dir.path() / "Tessaro.ini", std::ios::app | std::ios::binary) << "\r\n" << side.settings;
    const std::string command = "cd '" + dir.path().string() + "' && (sleep " + std::to_string(seconds) +
                                "; printf q; sleep 1) | '" + side.program + "' > out.txt 2> err.txt";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "%s: exit status not 0\n", side.label.c_str());
    std::ifstream out(dir.path() / "out.txt");
    long cycles = 0;
    for (std::string line; std::getline(out, line);) {
        std::istringstream words(line);
        std::string after, word;
        long n = 0;
        if (words >> after >> n >> word && after == "After" && word == "evolution") cycles += n;
    }
    return cycles;
}

// Runs every side once per repeat, in turn, and prints cycles per second and the ratios to the first side.
void compare(const std::string& title, const std::vector<Side>& sides, int seconds, int repeats,
             const fs::path& mars) {
    std::printf("\n%s (%d s per run, %d repeats, sides interleaved)\n", title.c_str(), seconds, repeats);
    std::vector<long> totals(sides.size(), 0);
    for (int r = 0; r < repeats; ++r) {
        std::printf("repeat %d, load %s:", r + 1, loadAverage().c_str());
        for (std::size_t s = 0; s < sides.size(); ++s) {
            const long cycles = runFor(sides[s], seconds, mars);
            totals[s] += cycles;
            std::printf("  %s %.0f/s", sides[s].label.c_str(), static_cast<double>(cycles) / seconds);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    for (std::size_t s = 0; s < sides.size(); ++s) {
        const double rate = static_cast<double>(totals[s]) / (seconds * repeats);
        std::printf("  %-34s %9.1f cycles/s", sides[s].label.c_str(), rate);
        if (s > 0 && totals[s] > 0)
            std::printf("   first side: %.2fx", static_cast<double>(totals[0]) / static_cast<double>(totals[s]));
        std::printf("\n");
    }
}

}  // namespace

int main(int argc, char** argv) {
    int seconds = 20, repeats = 2;
    std::string settings = "all";
    std::vector<std::string> baselines;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--seconds") seconds = std::stoi(value);
        else if (key == "--repeats") repeats = std::stoi(value);
        else if (key == "--settings") settings = value;
        else if (key == "--baseline") baselines.push_back(value);
        else { std::fprintf(stderr, "unknown option %s\n", key.c_str()); return 2; }
    }
    const fs::path ours = programDirectory() / "tessaro";
    const fs::path mars = fs::absolute(programDirectory() / "tessaro-mars");
    std::printf("cores: %d; the program: %s\n", tessaro::usableCores(), ours.c_str());
    if (settings == "all" || settings == "nano") {
        std::vector<Side> sides = {{"embedded, all cores", ours, "nano", ""},
                                   {"process per fight (./nanomars)", ours, "nano", "mars       :./nanomars\r\n"}};
        for (const std::string& baseline : baselines) sides.push_back({"baseline " + baseline, baseline, "nano", ""});
        compare("nano example as shipped, whole run", sides, seconds, repeats, mars);
    }
    for (const std::string name : {"tiny", "standard"}) {
        if (settings != "all" && settings != name) continue;
        const std::vector<Side> sides = {{"all cores", ours, name, "threads    :0\r\n"},
                                         {"threads 1", ours, name, "threads    :1\r\n"}};
        compare(name + " example as shipped, whole run", sides, seconds, repeats, mars);
        std::printf("  goal: all cores at least 0.5 x %d = %.1fx threads 1\n", tessaro::usableCores(),
                    0.5 * tessaro::usableCores());
    }
    return 0;
}
