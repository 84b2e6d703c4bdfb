// The bench scoring command in-process: it gives the ;benchscore line a seeded run wrote into its
// warriors, its table adds up, and --all-positions plays every position and order once.
#include "app/bench_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/cycle_driver.h"
#include "app/evolver.h"
#include "app/startup.h"
#include "mars/command_line.h"
#include "support/admission_counting_console.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

struct CommandRun {
    int status = -1;
    std::string out;
    std::string err;
};

CommandRun bench(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = runBenchCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// The ;benchscore line of a warrior file, without its line end; empty when it has none.
std::string benchLineOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind(";benchscore ", 0) == 0) return line;
    }
    return {};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// A seeded run of the nano example with our own simulator, keeping every surviving newcomer in
// species/, in dir; the run's settings as start-up read them.
Settings runSeededNanoKeepingSpecies(const fs::path& dir) {
    fs::copy(fs::path(TESSARO_SOURCE_DIR) / "examples" / "nano", dir, fs::copy_options::recursive);
    fs::create_directories(dir / "species");
    std::ofstream(dir / "Tessaro.ini", std::ios::binary | std::ios::app) << "\r\nhill save  :1\r\n";
    testsupport::AdmissionCountingConsole console(12);
    Evolver evolver(console, 20261225, dir.string());
    if (!startUp(evolver)) {
        ADD_FAILURE() << "the nano example did not start";
        return evolver.settings;
    }
    runCycleDriver(evolver);
    return evolver.settings;
}

// A seeded run of the nano example with our own simulator keeps every surviving newcomer in
// species/; the command, given the run's settings and bench, prints the very line the run wrote
// into each of them and into topscore.red.
TEST(BenchCommand, ReproducesTheBenchLinesOfASeededRun) {
    testsupport::TempDir scratch("tessaro-bench-run");
    const fs::path dir = scratch.path() / "run";
    runSeededNanoKeepingSpecies(dir);
    if (HasFailure()) return;
    std::vector<std::string> warriors;
    std::vector<std::string> written;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "species")) {
        warriors.push_back(entry.path().string());
        written.push_back(benchLineOf(entry.path()));
    }
    ASSERT_TRUE(fs::exists(dir / "topscore.red"));
    warriors.push_back((dir / "topscore.red").string());
    written.push_back(benchLineOf(dir / "topscore.red"));
    ASSERT_GE(warriors.size(), 3u);

    std::vector<std::string> args{"--settings", (dir / "Tessaro.ini").string(), (dir / "bench").string()};
    args.insert(args.end(), warriors.begin(), warriors.end());
    const CommandRun run = bench(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> printed;
    for (const std::string& line : linesOf(run.out)) {
        if (line.rfind(";benchscore ", 0) == 0) printed.push_back(line);
    }
    EXPECT_EQ(printed, written);
    for (const std::string& line : written) EXPECT_NE(line.find(" (bench 142 rounds)"), std::string::npos) << line;
}

// The value of a warrior file's ";confirmed " line; nothing when it has none.
std::optional<std::string> confirmedValueOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(";confirmed ", 0) == 0) return line.substr(11, line.find(' ', 11) - 11);
    }
    return std::nullopt;
}

// The nano example confirms its top score: the seeded run's topscore.red carries the score that
// --all-positions gives it, the highest of every confirmed survivor, and progress.csv shows it as
// the top score. A topscore.red from before (its line taken out) is confirmed again at start-up.
TEST(BenchCommand, TheConfirmedTopScoreOfASeededRunIsItsAllPositionsScore) {
    testsupport::TempDir scratch("tessaro-bench-confirmed");
    const fs::path dir = scratch.path() / "run";
    const Settings settings = runSeededNanoKeepingSpecies(dir);
    if (HasFailure()) return;
    ASSERT_EQ(settings.confirmTop, 1) << "the example confirms its top score";
    std::vector<std::string> warriors{(dir / "topscore.red").string()};
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "species")) {
        if (confirmedValueOf(entry.path())) warriors.push_back(entry.path().string());
    }
    const std::optional<std::string> top = confirmedValueOf(dir / "topscore.red");
    ASSERT_TRUE(top.has_value());
    ASSERT_GE(warriors.size(), 2u);

    std::vector<std::string> args{"--all-positions", "--settings", (dir / "Tessaro.ini").string(),
                                  (dir / "bench").string()};
    args.insert(args.end(), warriors.begin(), warriors.end());
    const CommandRun run = bench(args);
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> scores;
    for (const std::string& line : linesOf(run.out)) {
        if (line.rfind("all-positions score ", 0) == 0) scores.push_back(line.substr(20));
    }
    ASSERT_EQ(scores.size(), warriors.size());
    EXPECT_EQ(scores[0], *top);
    for (std::size_t i = 1; i < warriors.size(); ++i) {
        EXPECT_EQ(scores[i], *confirmedValueOf(warriors[i])) << warriors[i];
        EXPECT_LE(std::stod(scores[i]), std::stod(*top)) << warriors[i];
    }
    std::ifstream csv(dir / "progress.csv", std::ios::binary);
    std::string line, last;
    while (std::getline(csv, line)) last = line;
    const std::vector<std::string> fields = [&] {
        std::vector<std::string> parts;
        std::istringstream in(last);
        for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
        return parts;
    }();
    ASSERT_GE(fields.size(), 6u) << last;
    EXPECT_FLOAT_EQ(std::stof(fields[5]), std::stof(*top)) << last;

    // An old topscore.red: the same warrior without its confirmed line.
    std::ifstream old(dir / "topscore.red", std::ios::binary);
    std::string kept;
    for (std::string l; std::getline(old, l);) {
        if (l.rfind(";confirmed ", 0) != 0) kept += l + "\n";
    }
    old.close();
    std::ofstream(dir / "topscore.red", std::ios::binary | std::ios::trunc) << kept;
    ASSERT_FALSE(confirmedValueOf(dir / "topscore.red"));
    testsupport::AdmissionCountingConsole console(1);
    {
        Evolver evolver(console, 7, dir.string());
        ASSERT_TRUE(startUp(evolver));
        runCycleDriver(evolver);
    }
    EXPECT_NE(std::find(console.lines.begin(), console.lines.end(), "Confirmed score = " + *top + "  topscore.red"),
              console.lines.end());
    // The line is back (or a newcomer of that admission confirmed higher and took its place).
    ASSERT_TRUE(confirmedValueOf(dir / "topscore.red").has_value());
    EXPECT_GE(std::stod(*confirmedValueOf(dir / "topscore.red")), std::stod(*top));
}

// Three hand-made warriors at nano settings: an imp ties with an imp in every round and beats a
// warrior that dies at its first instruction in every round.
class BenchTable : public ::testing::Test {
protected:
    void SetUp() override {
        dir_.write("Tessaro.ini",
                   "hill rounds:100\r\nthreads    :3\r\nmars       :tessaro-mars\r\ncoresize   :80\r\n"
                   "max. cycle :800\r\nmax. proc  :80\r\nmax. len   :5\r\nmin. dist  :5\r\n");
        dir_.write("set/imp.red", ";name Imp\nmov.i $0, $1\n");
        dir_.write("set/dead.red", ";name Dead\ndat.f $0, $0\n");
        dir_.write("imp.red", ";name Imp\nmov.i $0, $1\n");
    }
    std::vector<std::string> args(std::vector<std::string> tail) const {
        std::vector<std::string> all{"--settings", dir_.file("Tessaro.ini")};
        all.insert(all.end(), tail.begin(), tail.end());
        return all;
    }
    testsupport::TempDir dir_{"tessaro-bench-table"};
};

TEST_F(BenchTable, RowsPerBenchWarriorTheTotalLastAndTheBenchLine) {
    const CommandRun run = bench(args({dir_.file("set"), dir_.file("imp.red")}));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string dead = dir_.file("set/dead.red");
    const std::string imp = dir_.file("set/imp.red");
    EXPECT_TRUE(std::regex_search(run.out, std::regex(dead + " +100 +0 +0 +300\\.00\n"))) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex(imp + " +0 +100 +0 +100\\.00\n"))) << run.out;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("total +100 +100 +0 +200\n;benchscore 200    \\(set 100 "
                                                      "rounds\\)\n$")))
        << run.out;
    EXPECT_NE(run.out.find("100 rounds each at position 40"), std::string::npos) << run.out;
    // A directory named with a trailing separator is the same bench with the same leaf.
    const CommandRun slash = bench(args({dir_.file("set") + "/", dir_.file("imp.red")}));
    EXPECT_EQ(slash.out, run.out);
}

// Every position and order: 2 x (80 + 1 - 2 x 5) = 142 rounds per bench warrior, and the same
// result as tessaro-mars gives for -P with another first seed (the enumeration covers all).
TEST_F(BenchTable, AllPositionsPlaysEveryPositionAndOrderOnce) {
    dir_.write("set/stone.red", ";name Stone\nadd.ab #3, $1\nmov.i $2, @1\njmp.b $-2, $0\ndat.f $0, $0\n");
    dir_.write("scanner.red", ";name Spl\nspl.b $0, $0\nmov.i $-1, }-1\n");
    const CommandRun run = bench(args({"--all-positions", dir_.file("set"), dir_.file("scanner.red")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("every start position in both orders (142 rounds each)"), std::string::npos) << run.out;
    for (const char* name : {"dead.red", "imp.red", "stone.red"}) {
        std::ostringstream out;
        std::ostringstream err;
        ASSERT_EQ(mars::runMarsCommandLine({"-s", "80", "-c", "800", "-p", "80", "-l", "5", "-d", "5", "-r", "142",
                                            "-b", "-k", "-P", "-F", "7", dir_.file("scanner.red"),
                                            dir_.file(std::string("set/") + name)},
                                           out, err),
                  0)
            << err.str();
        int wins = 0;
        int ties = 0;
        std::istringstream(out.str()) >> wins >> ties;
        const std::string row = dir_.file(std::string("set/") + name) + " +" + std::to_string(wins) + " +" +
                                std::to_string(ties) + " +" + std::to_string(142 - wins - ties) + " ";
        EXPECT_TRUE(std::regex_search(run.out, std::regex(row))) << row << "\n" << run.out;
    }
    EXPECT_NE(run.out.find("\nall-positions score "), std::string::npos) << run.out;
}

TEST_F(BenchTable, SeveralWarriorsEndWithTheirScoresInTheOrderGiven) {
    dir_.write("dead.red", ";name Dead\ndat.f $0, $0\n");
    const CommandRun run = bench(args({dir_.file("set"), dir_.file("imp.red"), dir_.file("dead.red")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\n +200  " + dir_.file("imp.red") + "\n +[0-9.]+  " +
                                                      dir_.file("dead.red") + "\n$")))
        << run.out;
}

// A score of 166.6667 (300, 100 and 100 against three bench warriors): the total reads as the
// ;benchscore line does (its six characters, 166.66, not 166.67 rounded), and the closing list
// keeps its seven digits for scripts, as its heading says.
TEST_F(BenchTable, TheTotalReadsAsTheBenchLineAndTheListKeepsItsDigits) {
    dir_.write("thirds/dead.red", ";name Dead\ndat.f $0, $0\n");
    dir_.write("thirds/imp.red", ";name Imp\nmov.i $0, $1\n");
    dir_.write("thirds/imp2.red", ";name Imp 2\nmov.i $0, $1\n");
    dir_.write("dead.red", ";name Dead\ndat.f $0, $0\n");
    const CommandRun run = bench(args({dir_.file("thirds"), dir_.file("imp.red"), dir_.file("dead.red")}));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::regex_search(run.out, std::regex("total +100 +200 +0 +166\\.66\n;benchscore 166\\.66 \\(thirds 100 "
                                                      "rounds\\)\n")))
        << run.out;
    EXPECT_NE(run.out.find("\nscores (points per 100 rounds, the average over the bench warriors; to 7 significant "
                           "digits for scripts, where a table's total is the ;benchscore line's 6 characters)\n"
                           "  166.6667  " + dir_.file("imp.red") + "\n"),
              std::string::npos)
        << run.out;
}

TEST_F(BenchTable, AllPositionsIsRefusedForAnotherSimulator) {
    dir_.write("other.ini", "hill rounds:100\r\nmars       :exmars\r\ncoresize   :80\r\n");
    const CommandRun run =
        bench({"--settings", dir_.file("other.ini"), "--all-positions", dir_.file("set"), dir_.file("imp.red")});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("--all-positions needs tessaro-mars"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace tessaro
