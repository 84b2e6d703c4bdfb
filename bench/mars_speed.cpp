// Speed of tessaro-mars against the reference simulator on the same fights:
// fixed warrior pairs and positions at nano, tiny and standard settings.
// Usage: bench_mars_speed [--oracle PATH] [--scale K] [--repeats N] [--ours-only 1] [--setting NAME]
//   K multiplies the rounds; every fight runs N times on each side, interleaved,
//   and its fastest time counts.
//   --ours-only times tessaro-mars alone (no reference needed, no ratio);
//   --setting NAME runs only nano, tiny or standard.
// Columns: "processes" starts both simulators as a program per fight with the
// same arguments (tessaro-mars from this program's directory); "rounds only"
// takes each side's time of the same fights with -r 0 off (the reference as a
// process, ours in this process), which leaves the time spent in rounds;
// "in-process" runs ours through the library call, as the evolver does.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "command_output.h"
#include "mars/command_line.h"
#include "support/warrior_generator.h"

namespace {

// Classic shapes, written out as source (the generated pairs add evolver-like code).
const char* const kClassics[][2] = {
    {"paper", ";name paper\n;assert 1\nstart spl 1\n spl 1\n spl 1\nloop mov.i {src, <dst\n jmn.a loop, src\n"
              "src spl @0, #8\ndst mov.i }src, >2000\n end start\n"},
    {"stone", ";name stone\n;assert 1\nstep equ 3044\nstart mov.i bomb, @ptr\n add.ab #step, ptr\nptr jmp start, #step\n"
              "bomb dat >-1, >1\n end start\n"},
    {"scanner", ";name scanner\n;assert 1\nptr add.f step, scan\nscan sne.i 100, 112\n jmp ptr\n mov.i bomb, *scan\n"
                " mov.i bomb, @scan\n jmp ptr\nstep dat #24, #24\nbomb dat 0, 0\n"},
    {"imp", ";name imp\n;assert 1\n spl 2\n jmp 2\n mov.i #0, 2667\n mov.i #0, 2667\n"},
};
// Pairs of classics (indices above): the three strategies against each other
// both ways, and the imp only twice, so that it does not dominate.
const int kClassicPairs[][2] = {{0, 1}, {1, 0}, {0, 2}, {2, 0}, {1, 2}, {2, 1}, {1, 3}, {3, 0}};

// Generated pairs: every ordered pair of two different evolver shapes, plus
// random code and imps against some of them.
using mars::WarriorShape;
const WarriorShape kShapes[] = {WarriorShape::Bomber, WarriorShape::Paper, WarriorShape::Scanner,
                                WarriorShape::Clear, WarriorShape::PSpace};
const WarriorShape kExtraPairs[][2] = {{WarriorShape::Random, WarriorShape::Bomber},
                                       {WarriorShape::Scanner, WarriorShape::Random},
                                       {WarriorShape::Imp, WarriorShape::Paper},
                                       {WarriorShape::Clear, WarriorShape::Imp}};

struct Setting {
    const char* name;
    int rounds;  // per fight: about a second of the reference's time per setting
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

using tessaro::bench::runCapture;

std::string quoted(const std::string& s) { return "'" + s + "'"; }

}  // namespace

int main(int argc, char** argv) {
    std::string oracle = std::string(getenv("HOME") ? getenv("HOME") : "/root") + "/.cache/reference-mars/pmars";
    double scale = 1;
    int repeats = 3;
    bool oursOnly = false;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        if (key == "--oracle") oracle = argv[i + 1];
        else if (key == "--scale") scale = std::atof(argv[i + 1]);
        else if (key == "--repeats") repeats = std::max(1, std::atoi(argv[i + 1]));
        else if (key == "--ours-only") oursOnly = std::atoi(argv[i + 1]) != 0;
        else if (key == "--setting") only = argv[i + 1];
    }
    if (!oursOnly && !std::ifstream(oracle)) {
        std::cerr << "reference simulator not found at " << oracle << "\n";
        return 2;
    }
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tessaro-mars";
    if (!std::ifstream(program)) {
        std::cerr << "tessaro-mars not found at " << program.string() << "\n";
        return 2;
    }
    const tessaro::testsupport::TempDir scratch("tessaro-mars-speed");
    const std::filesystem::path dir = scratch.path();
    const Setting settings[] = {{"nano", 10800}, {"tiny", 540}, {"standard", 54}};
    std::printf("%-9s %6s %6s | %-30s | %-30s | %-21s\n", "", "", "", "processes", "rounds only", "in-process");
    std::printf("%-9s %6s %6s | %10s %10s %8s | %10s %10s %8s | %10s %10s\n", "setting", "fights", "rounds",
                "ref r/s", "ours r/s", "ratio", "ref r/s", "ours r/s", "ratio", "ours r/s", "ratio");
    bool allSame = true;
    for (const Setting& s : settings) {
        if (!only.empty() && only != s.name) continue;
        mars::MatchParameters p;
        mars::settingParameters(s.name, p);
        const int rounds = std::max(1, static_cast<int>(s.rounds * scale));
        std::vector<std::vector<std::string>> fights;
        auto writeWarrior = [&](const std::string& stem, const std::string& text) {
            const std::string path = (dir / (std::string(s.name) + "_" + stem + ".red")).string();
            std::ofstream(path, std::ios::binary) << text;
            return path;
        };
        if (std::string(s.name) != "nano") {  // the classics do not fit nano's length of 5
            std::vector<std::string> files;
            for (const auto& c : kClassics) files.push_back(writeWarrior(c[0], c[1]));
            for (const auto& pair : kClassicPairs) fights.push_back({files[pair[0]], files[pair[1]]});
        }
        std::vector<std::pair<WarriorShape, WarriorShape>> shapePairs;
        for (WarriorShape a : kShapes)
            for (WarriorShape b : kShapes)
                if (a != b) shapePairs.emplace_back(a, b);
        for (const auto& pair : kExtraPairs) shapePairs.emplace_back(pair[0], pair[1]);
        for (std::size_t g = 0; g < shapePairs.size(); ++g) {
            const WarriorShape shapes[2] = {shapePairs[g].first, shapePairs[g].second};
            std::vector<std::string> fight;
            for (int w = 0; w < 2; ++w) {
                const auto warrior = mars::generateWarrior(910000 + 2 * g + static_cast<unsigned>(w), p.coreSize,
                                                           p.maxLength, shapes[w]);
                fight.push_back(writeWarrior("g" + std::to_string(g) + "_" + std::to_string(w), mars::warriorSource(warrior)));
            }
            fights.push_back(fight);
        }
        std::vector<std::vector<std::string>> argLists;
        for (std::size_t f = 0; f < fights.size(); ++f) {
            const int position = p.minDistance + static_cast<int>((f * 7919) % static_cast<std::size_t>(p.coreSize + 1 - 2 * p.minDistance));
            argLists.push_back({"-b", "-k", "-r", std::to_string(rounds), "-s", std::to_string(p.coreSize), "-c",
                                std::to_string(p.cycles), "-p", std::to_string(p.maxProcesses), "-l",
                                std::to_string(p.maxLength), "-d", std::to_string(p.minDistance), "-F",
                                std::to_string(position), fights[f][0], fights[f][1]});
        }
        // The same fights with no rounds: what a fight costs besides its rounds.
        std::vector<std::vector<std::string>> setupLists = argLists;
        for (auto& args : setupLists) args[3] = "0";
        auto commandFor = [&](const std::string& binary, const std::vector<std::string>& args) {
            std::string command = quoted(binary);
            for (const auto& a : args) {
                command += ' ';
                command += quoted(a);
            }
            return command + " 2>/dev/null";
        };
        auto timeProcess = [&](const std::string& binary, const std::vector<std::string>& args, std::string& out) {
            const auto start = std::chrono::steady_clock::now();
            out = runCapture(commandFor(binary, args));
            return seconds(std::chrono::steady_clock::now() - start);
        };
        auto timeInProcess = [&](const std::vector<std::string>& args, std::string& out) {
            const auto start = std::chrono::steady_clock::now();
            std::ostringstream text, err;
            mars::runMarsCommandLine(args, text, err);
            out = text.str();
            return seconds(std::chrono::steady_clock::now() - start);
        };
        // Every measurement of one fight runs back to back, `repeats` times,
        // and each fight's fastest time counts: the machine may be busy with
        // other work, and its speed drifts over seconds, so interleaving per
        // fight keeps both sides under the same conditions.
        const std::size_t count = argLists.size();
        std::vector<std::string> referenceOut(count), processOut(count), ourOut(count);
        std::string ignored;
        double referenceTime = 0, processTime = 0, ourTime = 0, referenceSetup = 0, ourSetup = 0;
        for (std::size_t f = 0; f < count; ++f) {
            double best[5] = {1e300, 1e300, 1e300, 1e300, 1e300};
            for (int repeat = 0; repeat < repeats; ++repeat) {
                if (!oursOnly) {
                    best[0] = std::min(best[0], timeProcess(oracle, argLists[f], referenceOut[f]));
                    best[1] = std::min(best[1], timeProcess(oracle, setupLists[f], ignored));
                }
                best[2] = std::min(best[2], timeProcess(program.string(), argLists[f], processOut[f]));
                best[3] = std::min(best[3], timeInProcess(argLists[f], ourOut[f]));
                best[4] = std::min(best[4], timeInProcess(setupLists[f], ignored));
            }
            if (!oursOnly) {
                referenceTime += best[0];
                referenceSetup += best[1];
            }
            processTime += best[2];
            ourTime += best[3];
            ourSetup += best[4];
        }
        for (std::size_t f = 0; f < argLists.size(); ++f) {
            const bool differs = processOut[f] != ourOut[f] || (!oursOnly && referenceOut[f] != ourOut[f]);
            if (differs) {
                allSame = false;
                std::printf("  results differ on fight %zu: reference [%s] ours [%s] ours as a process [%s]\n", f,
                            oursOnly ? "-" : referenceOut[f].c_str(), ourOut[f].c_str(), processOut[f].c_str());
            }
        }
        const double totalRounds = static_cast<double>(rounds) * static_cast<double>(argLists.size());
        const double ourRounds = std::max(1e-9, ourTime - ourSetup);
        if (oursOnly) {
            std::printf("%-9s %6zu %6d | %10s %10.0f %8s | %10s %10.0f %8s | %10.0f %10s\n", s.name, argLists.size(),
                        rounds, "-", totalRounds / processTime, "-", "-", totalRounds / ourRounds, "-",
                        totalRounds / ourTime, "-");
            continue;
        }
        const double referenceRounds = std::max(1e-9, referenceTime - referenceSetup);
        std::printf("%-9s %6zu %6d | %10.0f %10.0f %7.2fx | %10.0f %10.0f %7.2fx | %10.0f %9.2fx\n", s.name,
                    argLists.size(), rounds, totalRounds / referenceTime, totalRounds / processTime,
                    referenceTime / processTime, totalRounds / referenceRounds, totalRounds / ourRounds,
                    referenceRounds / ourRounds, totalRounds / ourTime, referenceTime / ourTime);
        std::fflush(stdout);
    }
    std::printf("processes: both simulators started as a program per fight, same arguments\n"
                "rounds only: each side's time of the same fights with -r 0 taken off\n"
                "in-process: ours through the library call, against the reference as a process\n");
    std::printf("results %s\n", allSame ? "identical" : "DIFFER");
    return allSame ? 0 : 1;
}
