// Speed of tessaro-mars against the reference simulator on the same fights:
// fixed warrior pairs and positions at nano, tiny and standard settings.
// Usage: bench_mars_speed [--oracle PATH] [--scale K] [--repeats N] [--ours-only 1]
//   K multiplies the rounds; each side runs N times and its fastest run counts.
//   --ours-only times tessaro-mars alone (no reference needed, no ratio);
//   --setting NAME runs only nano, tiny or standard.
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

#include "mars/command_line.h"
#include "mars/warrior_generator.h"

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

struct Setting {
    const char* name;
    int rounds;      // per fight
    int generated;   // generated pairs besides the classics
};

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

std::string runCapture(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::string oracle = std::string(getenv("HOME") ? getenv("HOME") : "/root") + "/.cache/reference-mars/pmars";
    double scale = 1;
    int repeats = 5;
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
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tessaro-mars-speed";
    std::filesystem::create_directories(dir);
    const Setting settings[] = {{"nano", 2000, 8}, {"tiny", 200, 8}, {"standard", 20, 8}};
    std::printf("%-9s %6s %8s %14s %14s %7s %14s %14s %7s\n", "", "", "", "whole", "", "", "rounds only", "", "");
    std::printf("%-9s %6s %8s %14s %14s %7s %14s %14s %7s\n", "setting", "fights", "rounds", "reference r/s",
                "tessaro r/s", "ratio", "reference r/s", "tessaro r/s", "ratio");
    bool allSame = true;
    for (const Setting& s : settings) {
        if (!only.empty() && only != s.name) continue;
        mars::MatchParameters p;
        mars::settingParameters(s.name, p);
        const int rounds = std::max(1, static_cast<int>(s.rounds * scale));
        std::vector<std::vector<std::string>> fights;
        // Classic pairs: every ordered pair of different classics (their sizes fit tiny and standard).
        std::vector<std::string> files;
        if (std::string(s.name) != "nano") {
            for (const auto& c : kClassics) {
                std::string path = (dir / (std::string(s.name) + "_" + c[0] + ".red")).string();
                std::ofstream(path, std::ios::binary) << c[1];
                files.push_back(path);
            }
            for (std::size_t a = 0; a < files.size(); ++a)
                for (std::size_t b = 0; b < files.size(); ++b)
                    if (a != b) fights.push_back({files[a], files[b]});
        }
        for (int g = 0; g < s.generated + (std::string(s.name) == "nano" ? 12 : 0); ++g) {
            auto pair = mars::casePair(mars::generateCase(900000 + static_cast<unsigned>(g), s.name));
            std::vector<std::string> fight;
            for (int w = 0; w < 2; ++w) {
                std::string path = (dir / (std::string(s.name) + "_g" + std::to_string(g) + "_" + std::to_string(w) + ".red")).string();
                std::ofstream(path, std::ios::binary) << mars::warriorSource(pair[static_cast<std::size_t>(w)]);
                fight.push_back(path);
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
        // The same fights with no rounds: what a fight costs besides its rounds
        // (for the reference a process start, file reading and assembly; for us
        // file reading and assembly in this process).
        std::vector<std::vector<std::string>> setupLists = argLists;
        for (auto& args : setupLists) args[3] = "0";
        auto timeReference = [&](const std::vector<std::vector<std::string>>& lists, std::vector<std::string>& outs) {
            outs.clear();
            const auto start = std::chrono::steady_clock::now();
            for (const auto& args : lists) {
                std::string command = "'" + oracle + "'";
                for (const auto& a : args) command += " '" + a + "'";
                outs.push_back(runCapture(command + " 2>/dev/null"));
            }
            return seconds(std::chrono::steady_clock::now() - start);
        };
        auto timeOurs = [&](const std::vector<std::vector<std::string>>& lists, std::vector<std::string>& outs) {
            outs.clear();
            const auto start = std::chrono::steady_clock::now();
            for (const auto& args : lists) {
                std::ostringstream out, err;
                mars::runMarsCommandLine(args, out, err);
                outs.push_back(out.str());
            }
            return seconds(std::chrono::steady_clock::now() - start);
        };
        // Each side runs the whole set `repeats` times; the fastest run counts
        // (the machine may be busy with other work).
        std::vector<std::string> referenceOut, ourOut, ignored;
        double referenceTime = 1e300, ourTime = 1e300, referenceSetup = 1e300, ourSetup = 1e300;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            if (!oursOnly) {
                referenceTime = std::min(referenceTime, timeReference(argLists, referenceOut));
                referenceSetup = std::min(referenceSetup, timeReference(setupLists, ignored));
            }
            ourTime = std::min(ourTime, timeOurs(argLists, ourOut));
            ourSetup = std::min(ourSetup, timeOurs(setupLists, ignored));
        }
        for (std::size_t f = 0; f < argLists.size() && !oursOnly; ++f) {
            if (referenceOut[f] != ourOut[f]) {
                allSame = false;
                std::printf("  results differ on fight %zu: reference [%s] ours [%s]\n", f, referenceOut[f].c_str(), ourOut[f].c_str());
            }
        }
        const double totalRounds = static_cast<double>(rounds) * static_cast<double>(argLists.size());
        if (oursOnly) {
            std::printf("%-9s %6zu %8d %14s %14.0f %7s %14s %14.0f %7s\n", s.name, argLists.size(), rounds, "-",
                        totalRounds / ourTime, "-", "-", totalRounds / std::max(1e-9, ourTime - ourSetup), "-");
            continue;
        }
        const double referenceRounds = std::max(1e-9, referenceTime - referenceSetup);
        const double ourRounds = std::max(1e-9, ourTime - ourSetup);
        std::printf("%-9s %6zu %8d %14.0f %14.0f %6.2fx %14.0f %14.0f %6.2fx\n", s.name, argLists.size(), rounds,
                    totalRounds / referenceTime, totalRounds / ourTime, referenceTime / ourTime,
                    totalRounds / referenceRounds, totalRounds / ourRounds, referenceRounds / ourRounds);
    }
    std::printf("whole: per fight, the reference started as a process, we in this process\n"
                "rounds only: the time of the same fights with -r 0 taken off on each side\n");
    std::printf("results %s\n", allSame ? "identical" : "DIFFER");
    return allSame ? 0 : 1;
}
