// The same whole run at every width: an example's run, seeded, carried out in-process exactly as the
// program carries it out (start-up, evolution cycles, soup, admissions, round robins, bench, page),
// until a fixed number of admissions, with threads 1 and with all cores. Both sides do the very same
// work (their console lines are compared), so the ratio of their times is the speed-up of the run
// itself, free of the luck of a clock-seeded run, whose hill decides how long its fights last.
// Usage: bench_seeded_run [--admissions K] [--repeats R] [--settings tiny|standard|nano|all] [--seed S]
//                         [--baseline PATH-TO-ANOTHER-bench_seeded_run] [--lines-to FILE]
//                         (defaults 40, 2, all, 2026, none, none)
// The sides run interleaved; the fastest time of each is reported. With a baseline, this program and
// the other one (for example one built from main) run as child processes in turns, one repeat each,
// the same seeded run at both widths; their evolution cycles and their console lines must agree
// (the first line that differs is shown), else the program exits with 1. The children pass their
// console lines through --lines-to, which writes the first repeat's lines (threads 1) to FILE, one a
// line (LF or CR LF); so the baseline must be a build of this program that takes --lines-to.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/cycle_driver.h"
#include "app/evolver.h"
#include "app/startup.h"
#include "battle/embedded_runner.h"
#include "bench_support.h"
#include "command_output.h"
#include "platform/cores.h"
#include "platform/files.h"
#include "support/admission_counting_console.h"

using namespace tessaro;
using namespace tessaro::bench;

namespace {

using testsupport::AdmissionCountingConsole;

struct SideRun {
    double seconds = 0;
    long cycles = 0;
    std::vector<std::string> lines;
};

SideRun runSide(const std::string& example, int threads, int admissions, std::uint64_t seed) {
    const testsupport::TempDir dir("tessaro-bench-seeded");
    fs::copy(fs::path(TESSARO_SOURCE_DIR "/examples") / example, dir.path(), fs::copy_options::recursive);
    std::ofstream(dir.path() / "Tessaro.ini", std::ios::app | std::ios::binary)
        << "\r\nthreads    :" << threads << "\r\n";
    AdmissionCountingConsole console(admissions);
    SideRun side;
    const auto start = std::chrono::steady_clock::now();
    {
        Evolver evolver(console, seed, dir.path().string());
        // Our own simulator in-process, its position series fixed too: the soup's fights draw
        // theirs from the clock's second, which would make two runs part ways.
        auto runner = std::make_unique<EmbeddedRunner>(dir.path().string());
        runner->fixClock(static_cast<std::int64_t>(seed));
        evolver.runner = std::move(runner);
        if (!startUp(evolver)) {
            std::fprintf(stderr, "%s: the run does not start\n", example.c_str());
            return side;
        }
        runCycleDriver(evolver);
    }
    side.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    side.cycles = console.evolutionCycles;
    side.lines = std::move(console.lines);
    return side;
}

long countStarting(const std::vector<std::string>& lines, const std::string& start) {
    long count = 0;
    for (const std::string& line : lines) count += line.rfind(start, 0) == 0 ? 1 : 0;
    return count;
}

// The console lines a child wrote through --lines-to; nothing when it wrote none.
std::optional<std::vector<std::string>> linesWritten(const std::string& path) {
    if (!fileExists(path)) return std::nullopt;
    return readLines(path);
}

void compare(const std::string& example, int admissions, int repeats, std::uint64_t seed,
             const std::string& linesTo) {
    const int cores = tessaro::usableCores();
    std::printf("\n%s example, seed %llu, %d admissions, threads 1 against all %d cores (%d repeats, interleaved)\n",
                example.c_str(), static_cast<unsigned long long>(seed), admissions, cores, repeats);
    double bestOne = 0, bestAll = 0;
    long cycles = 0, benchmarked = 0, confirmed = 0;
    bool same = true;
    for (int r = 0; r < repeats; ++r) {
        const SideRun one = runSide(example, 1, admissions, seed);
        const SideRun all = runSide(example, 0, admissions, seed);
        same = same && one.lines == all.lines && one.cycles > 0;
        for (std::size_t i = 0; i < std::min(one.lines.size(), all.lines.size()); ++i) {
            if (one.lines[i] == all.lines[i]) continue;
            std::printf("  first difference, line %zu:\n    threads 1: %s\n    all cores: %s\n", i + 1,
                        one.lines[i].c_str(), all.lines[i].c_str());
            break;
        }
        if (r == 0 && !linesTo.empty()) (void)writeLines(linesTo, one.lines);
        cycles = one.cycles;
        benchmarked = countStarting(one.lines, "Bench score = ");
        confirmed = countStarting(one.lines, "Confirmed score = ");
        std::printf("repeat %d: threads 1 %.2f s (%.1f cycles/s)   all cores %.2f s (%.1f cycles/s)   %.2fx\n", r + 1,
                    one.seconds, one.cycles / one.seconds, all.seconds, all.cycles / all.seconds,
                    one.seconds / all.seconds);
        std::fflush(stdout);
        if (r == 0 || one.seconds < bestOne) bestOne = one.seconds;
        if (r == 0 || all.seconds < bestAll) bestAll = all.seconds;
    }
    std::printf("  %ld evolution cycles; fastest: threads 1 %.1f cycles/s, all cores %.1f cycles/s: %.2fx "
                "(goal: at least 0.5 x %d = %.1fx); console lines of both sides %s\n",
                cycles, cycles / bestOne, cycles / bestAll, bestOne / bestAll, cores, 0.5 * cores,
                same ? "identical" : "DIFFERENT");
    std::printf("  newcomers benchmarked %ld, of them confirmed over every position (or the sample) %ld\n",
                benchmarked, confirmed);
}

// The figures of one child run of a bench_seeded_run with --repeats 1 for one example.
struct ChildFigures {
    double one = 0, all = 0;  // seconds with threads 1 and with all cores
    long cycles = 0;
    bool identical = false;   // the child's two sides printed the same console lines
    std::string counts;       // its line of benchmarked and confirmed newcomers (empty from an older build)
};

ChildFigures runChild(const std::string& program, const std::string& example, int admissions, std::uint64_t seed,
                      const std::string& linesTo) {
    const std::string command = "'" + program + "' --repeats 1 --settings " + example + " --admissions " +
                                std::to_string(admissions) + " --seed " + std::to_string(seed) + " --lines-to '" +
                                linesTo + "'";
    const std::string out = runCapture(command);
    ChildFigures figures;
    const std::size_t repeat = out.find("repeat 1: threads 1 ");
    if (repeat != std::string::npos) {
        std::sscanf(out.c_str() + repeat, "repeat 1: threads 1 %lf s", &figures.one);
        const std::size_t all = out.find("all cores ", repeat);
        if (all != std::string::npos) std::sscanf(out.c_str() + all, "all cores %lf s", &figures.all);
    }
    const std::size_t summary = out.find(" evolution cycles; fastest");
    if (summary != std::string::npos) {
        const std::size_t start = out.rfind('\n', summary);
        figures.cycles = std::atol(out.c_str() + (start == std::string::npos ? 0 : start + 1));
    }
    figures.identical = out.find("console lines of both sides identical") != std::string::npos;
    const std::size_t counts = out.find("  newcomers benchmarked ");
    if (counts != std::string::npos) figures.counts = out.substr(counts + 2, out.find('\n', counts) - counts - 2);
    if (figures.cycles == 0) std::fprintf(stderr, "%s printed no figures:\n%s\n", program.c_str(), out.c_str());
    return figures;
}

// Whether the two runs printed the same console lines; shows the first line that differs.
bool sameLines(const std::optional<std::vector<std::string>>& ours,
               const std::optional<std::vector<std::string>>& base) {
    if (!ours || !base) {
        std::printf("  console lines: %s wrote none (a bench_seeded_run that takes --lines-to is needed)\n",
                    !ours ? "this build" : "the baseline");
        return false;
    }
    const std::size_t shorter = std::min(ours->size(), base->size());
    for (std::size_t i = 0; i < shorter; ++i) {
        if ((*ours)[i] == (*base)[i]) continue;
        std::printf("  console lines differ first at line %zu:\n    this build: %s\n    baseline:   %s\n", i + 1,
                    (*ours)[i].c_str(), (*base)[i].c_str());
        return false;
    }
    if (ours->size() != base->size()) {
        std::printf("  console lines differ first at line %zu: this build printed %zu lines, the baseline %zu\n",
                    shorter + 1, ours->size(), base->size());
        return false;
    }
    return true;
}

// Returns whether both builds did the same work: the same cycles and the same console lines.
bool compareWithBaseline(const std::string& example, int admissions, int repeats, std::uint64_t seed,
                         const std::string& baseline) {
    const std::string ours = programDirectory() / "bench_seeded_run";
    std::printf("\n%s example, seed %llu, %d admissions, this build against %s on %d cores (%d repeats, in turns)\n",
                example.c_str(), static_cast<unsigned long long>(seed), admissions, baseline.c_str(),
                tessaro::usableCores(), repeats);
    const testsupport::TempDir dir("tessaro-bench-lines");
    const std::string oursLines = dir.file("this.lines"), baseLines = dir.file("baseline.lines");
    ChildFigures bestOurs, bestBase;
    bool same = true;
    for (int r = 0; r < repeats; ++r) {
        // The order alternates, so that neither side always runs first.
        ChildFigures o, b;
        fs::remove(oursLines);
        fs::remove(baseLines);
        if (r % 2 == 0) {
            o = runChild(ours, example, admissions, seed, oursLines);
            b = runChild(baseline, example, admissions, seed, baseLines);
        } else {
            b = runChild(baseline, example, admissions, seed, baseLines);
            o = runChild(ours, example, admissions, seed, oursLines);
        }
        same = same && o.cycles > 0 && o.cycles == b.cycles && o.identical && b.identical;
        same = sameLines(linesWritten(oursLines), linesWritten(baseLines)) && same;
        std::printf("repeat %d: threads 1 this %.2f s, baseline %.2f s (%.2fx)   all cores this %.2f s, baseline %.2f s "
                    "(%.2fx)   cycles %ld / %ld\n",
                    r + 1, o.one, b.one, b.one / o.one, o.all, b.all, b.all / o.all, o.cycles, b.cycles);
        if (r == 0 && !o.counts.empty()) std::printf("  this build: %s\n", o.counts.c_str());
        if (r == 0 && !b.counts.empty()) std::printf("  baseline: %s\n", b.counts.c_str());
        std::fflush(stdout);
        if (r == 0 || o.one < bestOurs.one) bestOurs.one = o.one;
        if (r == 0 || o.all < bestOurs.all) bestOurs.all = o.all;
        if (r == 0 || b.one < bestBase.one) bestBase.one = b.one;
        if (r == 0 || b.all < bestBase.all) bestBase.all = b.all;
    }
    std::printf("  fastest: threads 1 this %.2f s, baseline %.2f s: %.2fx; all cores this %.2f s, baseline %.2f s: "
                "%.2fx (above 1: this build is faster); the same work on both sides (cycles and console lines) %s\n",
                bestOurs.one, bestBase.one, bestBase.one / bestOurs.one, bestOurs.all, bestBase.all,
                bestBase.all / bestOurs.all, same ? "yes" : "NO");
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    int admissions = 40, repeats = 2;
    std::uint64_t seed = 2026;
    std::string settings = "all";
    std::string baseline, linesTo;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--admissions") admissions = std::stoi(value);
        else if (key == "--repeats") repeats = std::stoi(value);
        else if (key == "--settings") settings = value;
        else if (key == "--seed") seed = std::stoull(value);
        else if (key == "--baseline") baseline = value;
        else if (key == "--lines-to") linesTo = value;
        else {
            std::fprintf(stderr, "unknown option %s\n", key.c_str());
            return 2;
        }
    }
    bool same = true;
    for (const std::string name : {"tiny", "standard", "nano"}) {
        if (settings != "all" && settings != name) continue;
        if (baseline.empty()) compare(name, admissions, repeats, seed, linesTo);
        else same = compareWithBaseline(name, admissions, repeats, seed, baseline) && same;
    }
    return same ? 0 : 1;
}
