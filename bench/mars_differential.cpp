// Differential check of tessaro-mars against the reference simulator: runs
// generated fights in both (ours also with -j 3 and -j 16) and prints every difference with the command to repeat it.
// Usage: bench_mars_differential [--oracle PATH] [--count N] [--first SEED]
//        [--setting nano|tiny|standard|all] [--jobs J] [--dir DIR] [--record FILE]
//        [--library 1]   (run the match directly instead of through the command line)
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "command_output.h"
#include "mars/command_line.h"
#include "mars/match.h"
#include "support/warrior_generator.h"

namespace {

using tessaro::bench::runCapture;

// Runs the case through mars::runMatch and writes one "wins ties" line per score, the text that
// main compares with the reference's output. A match that fails comes back as a line starting with
// "error: ", so under --library it shows up as a mismatch and the run goes on.
std::string ourKothLines(const mars::GeneratedCase& c) {
    mars::MatchParameters p;
    mars::settingParameters(c.setting, p);
    // Set after settingParameters, so the case's own round count is the one that stands.
    p.rounds = c.rounds;
    mars::MatchOptions o;
    o.hasFixedPosition = true;
    o.fixedPosition = c.fixedPosition;
    o.permutate = c.permutate;
    mars::MatchResult r = mars::runMatch(mars::casePair(c), p, o);
    if (!r.ok) return "error: " + r.error + "\n";
    std::string out;
    for (const auto& s : r.scores) out += std::to_string(s.wins) + " " + std::to_string(s.ties) + "\n";
    return out;
}

// Opening truncates the file, so a worker can reuse the same two paths for case after case. The
// stream closes on return, before a simulator is started on the file.
void writeFile(const std::string& path, const std::string& text) {
    std::ofstream f(path, std::ios::binary);
    f << text;
}

}  // namespace

// Returns 0 when every case agrees, 1 after a mismatch or an unreadable reference result, and 2
// for an unknown option or a reference that cannot be opened.
int main(int argc, char** argv) {
    std::string oracle = std::string(getenv("HOME") ? getenv("HOME") : "/root") + "/.cache/reference-mars/pmars";
    long count = 1000;
    unsigned long long first = 1;
    std::string setting = "all";
    int jobs = 4;
    std::string dir = "/tmp/tessaro-mars-differential";
    std::string record;
    bool viaLibrary = false;
    // Needs exactly the flag and its five values; with any other count this branch is passed over.
    if (argc == 7 && std::string(argv[1]) == "--one") {
        // --one SETTING SEED ROUNDS POSITION PERMUTATE: our -k lines for one case
        mars::GeneratedCase c;
        c.setting = argv[2];
        c.seed = std::stoull(argv[3]);
        c.rounds = std::stoi(argv[4]);
        c.fixedPosition = std::stoi(argv[5]);
        // Only the text 1 turns permutation on, matching the 1 or 0 that the case lines print.
        c.permutate = std::string(argv[6]) == "1";
        std::cout << ourKothLines(c);
        return 0;
    }
    if (argc == 5 && std::string(argv[1]) == "--emit") {
        // --emit SETTING SEED PREFIX: writes PREFIXa.red and PREFIXb.red of the case
        // and prints its -b -k arguments
        mars::GeneratedCase c = mars::generateCase(std::stoull(argv[3]), argv[2]);
        auto pair = mars::casePair(c);
        const std::string prefix = argv[4];
        writeFile(prefix + "a.red", mars::warriorSource(pair[0]));
        writeFile(prefix + "b.red", mars::warriorSource(pair[1]));
        for (const auto& arg : mars::caseArguments(c, prefix + "a.red", prefix + "b.red")) std::cout << arg << ' ';
        std::cout << "\n";
        return 0;
    }
    // Options are read as key and value pairs, so --library too needs its value.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i], value = argv[i + 1];
        if (key == "--oracle") oracle = value;
        else if (key == "--count") count = std::stol(value);
        else if (key == "--first") first = std::stoull(value);
        else if (key == "--setting") setting = value;
        else if (key == "--jobs") jobs = std::stoi(value);
        else if (key == "--dir") dir = value;
        else if (key == "--record") record = value;
        else if (key == "--library") viaLibrary = value == "1";
        else { std::cerr << "unknown option " << key << "\n"; return 2; }
    }
    // Tests only that the file opens. Without this check a wrong path would give empty output, and
    // each case would count as an oracle error.
    std::ifstream probe(oracle);
    if (!probe) { std::cerr << "reference simulator not found at " << oracle << "\n"; return 2; }
    std::system(("mkdir -p '" + dir + "'").c_str());
    const std::vector<std::string> settings =
        setting == "all" ? std::vector<std::string>{"nano", "tiny", "standard"} : std::vector<std::string>{setting};

    // Shared by all workers without a lock, hence atomic.
    std::atomic<long> nextIndex{0}, mismatches{0}, oracleErrors{0};
    std::mutex outputLock;
    // One slot per case, sized before the threads start. Each index belongs to one worker, so the
    // slots need no lock, and the record keeps case order whoever finishes first.
    std::vector<std::string> recorded(static_cast<std::size_t>(count));
    // The worker's id is part of its file names, so that workers running at once do not overwrite
    // each other's warriors.
    auto worker = [&](int id) {
        const std::string a = dir + "/w" + std::to_string(id) + "a.red";
        const std::string b = dir + "/w" + std::to_string(id) + "b.red";
        // The increment hands each index to exactly one worker. A worker stops at its first index
        // past the end: with count 1000 and 4 jobs, nextIndex finishes at 1004.
        for (long i; (i = nextIndex++) < count;) {
            // Settings take turns while the seed rises: with all three and first 1, seed 1 is
            // nano, 2 tiny, 3 standard and 4 nano again. Repeating a case therefore takes both its
            // seed and its setting.
            const std::string& s = settings[static_cast<std::size_t>(i) % settings.size()];
            mars::GeneratedCase c = mars::generateCase(first + static_cast<unsigned long long>(i), s);
            auto pair = mars::casePair(c);
            writeFile(a, mars::warriorSource(pair[0]));
            writeFile(b, mars::warriorSource(pair[1]));
            std::string command = "'" + oracle + "'";
            for (const auto& arg : mars::caseArguments(c, a, b)) command += " " + arg;
            const std::string expected = runCapture(command + " 2>/dev/null");
            std::string ours;
            if (viaLibrary) {
                ours = ourKothLines(c);
            } else {
                std::ostringstream out, err;
                mars::runMarsCommandLine(mars::caseArguments(c, a, b), out, err);
                ours = out.str();
                // Rounds played at once must print the same lines.
                for (const char* threads : {"3", "16"}) {
                    // Built anew for each thread count, otherwise the second pass would carry both
                    // -j options.
                    std::vector<std::string> args = mars::caseArguments(c, a, b);
                    args.insert(args.begin(), {"-j", threads});
                    std::ostringstream parallelOut, parallelErr;
                    mars::runMarsCommandLine(args, parallelOut, parallelErr);
                    // A differing parallel result is appended to ours, so the comparison with the
                    // reference fails even if the first run matched it.
                    if (parallelOut.str() != ours) ours += "(-j " + std::string(threads) + ": " + parallelOut.str() + ")";
                }
            }
            std::ostringstream line;
            // These values stand in the order that --one takes them, so a printed case can be
            // passed back to it.
            line << c.setting << ' ' << c.seed << ' ' << c.rounds << ' ' << c.fixedPosition << ' '
                 << (c.permutate ? 1 : 0);
            std::istringstream numbers(expected);
            int w1, t1, w2, t2;
            // Two "wins ties" pairs are expected. On less, the case counts as an oracle error and
            // its slot stays empty, which leaves it out of the record.
            if (!(numbers >> w1 >> t1 >> w2 >> t2)) {
                ++oracleErrors;
                std::lock_guard<std::mutex> lock(outputLock);
                std::cout << "ORACLE ERROR case " << line.str() << "\n  " << command << "\n";
                continue;
            }
            // Holds the reference's numbers and is filled before the comparison, so mismatching
            // cases are recorded too.
            recorded[static_cast<std::size_t>(i)] = line.str() + ' ' + std::to_string(w1) + ' ' + std::to_string(t1) + ' ' +
                                                    std::to_string(w2) + ' ' + std::to_string(t2);
            if (expected != ours) {
                ++mismatches;
                // The worker's next case overwrites its own files, so the pair is written again
                // under a name of its own, such as case7_nanoa.red for seed 7 at nano.
                const std::string keep = dir + "/case" + std::to_string(c.seed) + "_" + c.setting;
                writeFile(keep + "a.red", mars::warriorSource(pair[0]));
                writeFile(keep + "b.red", mars::warriorSource(pair[1]));
                // Held to the end of the block, so that the report's several writes are not mixed
                // with another worker's.
                std::lock_guard<std::mutex> lock(outputLock);
                std::cout << "MISMATCH case " << line.str() << ": reference [" << expected << "] ours [" << ours
                          << "]\n  repeat: " << oracle;
                for (const auto& arg : mars::caseArguments(c, keep + "a.red", keep + "b.red")) std::cout << ' ' << arg;
                std::cout << "\n";
            }
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker, j);
    // The workers use main's locals by reference, and recorded is read below, so all must have
    // ended first.
    for (auto& t : threads) t.join();
    if (!record.empty()) {
        std::ofstream f(record, std::ios::binary);
        f << "# setting seed rounds fixedPosition permutate  wins1 ties1 wins2 ties2 (recorded with the reference)\n";
        for (const auto& r : recorded)
            if (!r.empty()) f << r << "\n";
    }
    std::cout << "cases " << count << " mismatches " << mismatches << " oracle errors " << oracleErrors << "\n";
    return mismatches == 0 && oracleErrors == 0 ? 0 : 1;
}
