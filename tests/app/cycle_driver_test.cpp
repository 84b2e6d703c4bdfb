// In-process runs of the cycle driver with a seeded random source and a deterministic stand-in
// simulator: the same hill and console for every width of parallel fights, and the stop points.
#include "app/cycle_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/evolver.h"
#include "app/startup.h"
#include "battle/battle_runner.h"
#include "hill/hill_store.h"
#include "platform/console.h"
#include "platform/files.h"
#include "support/admission_counting_console.h"
#include "support/scripted_runner.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

using testsupport::AdmissionCountingConsole;

// The file without its ";evolved:" time stamp, which differs between runs.
std::string codeOf(const std::string& text) {
    std::string code;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        if (line.rfind(";evolved:", 0) != 0) code += line + '\n';
        start = end + 1;
    }
    return code;
}

// A deterministic simulator: the result follows from the arguments and both warriors' code lines
// (the files read in workDir).
testsupport::ScriptedRunner::Script hashedResults(std::string workDir) {
    return [workDir = std::move(workDir)](const testsupport::Arguments& arguments, std::size_t) {
        std::string key;
        for (const std::string& a : arguments) key += a + '\n';
        for (std::size_t i = arguments.size() - 2; i < arguments.size(); ++i) {
            key += codeOf(testsupport::readBytes(pathInWorkDir(workDir, arguments[i])));
        }
        int rounds = 1;
        for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
            if (arguments[i] == "-r") rounds = std::stoi(arguments[i + 1]);
        }
        const std::size_t h = std::hash<std::string>{}(key);
        const int wins = static_cast<int>(h % static_cast<std::size_t>(rounds + 1));
        const int ties = static_cast<int>((h / 1031) % static_cast<std::size_t>(rounds - wins + 1));
        return RunOutput{std::to_string(wins) + " " + std::to_string(ties), {}};
    };
}

class CycleDriverRun : public ::testing::Test {
protected:
    struct Outcome {
        std::vector<std::string> lines;
        std::map<std::string, std::string> files;  // every file of the working directory, time stamps removed
    };

    // The nano settings below the given threads, then extraSettings; the stand-in simulator.
    Outcome runWith(const std::string& name, int threads, int admissions, std::uint64_t seed,
                    const std::string& extraSettings = "") {
        return runWith(name, threads, admissions, seed,
                       "mars       :stand-in-mars\r\ncoresize   :80\r\nmax. cycle :800\r\nmax. proc  :80\r\n"
                       "max. len   :5\r\nmin. dist  :5\r\n",
                       true, extraSettings);
    }

    // The same with the given simulator settings; our own simulator unless standIn.
    Outcome runWith(const std::string& name, int threads, int admissions, std::uint64_t seed,
                    const std::string& simulator, bool standIn, const std::string& extraSettings = "") {
        const fs::path dir = root_ / name;
        fs::create_directories(dir / "files");
        fs::create_directories(dir / "bench");
        for (const char* bench : {"imp.red", "stone.red", "clear.red"}) {
            std::ofstream(dir / "bench" / bench, std::ios::binary) << ";name " << bench << "\nmov.i $0, $1\n";
        }
        std::ofstream(dir / "files" / "bot.red", std::ios::binary)
            << ";redcode-nano\n;name Bot\n;author Ann\n" << (standIn ? "" : ";assert 1\n")
            << "spl.b  $ 2 ,$ 0\nmov.i  $ 1 ,} -1\njmp.b  $ -1 ,$ 0\n";
        std::ofstream(dir / "Tessaro.ini", std::ios::binary)
            << "name       :Evo\r\nauthor     :Tess\r\ntype       :nano\r\nhillsize   :8\r\nevo rounds :20\r\n"
               "hill rounds:30\r\nthreshold  :2\r\nadvance    :0\r\nNo of koth :3\r\nhill freeze:1\r\n"
               "threads    :"
            << threads << "\r\n"
            << simulator
            << "evo len    :5\r\nhint mode  :7\r\nMutation   :0\r\n"
               "spl        :10\r\nmov        :30\r\nadd        :15\r\nsne        :10\r\nseq        :10\r\n"
               "djn        :10\r\njmn        :5\r\njmz        :5\r\njmp        :10\r\n"
            << extraSettings;
        AdmissionCountingConsole console(admissions);
        Evolver evolver(console, seed, dir.string());
        if (standIn) evolver.runner = std::make_unique<testsupport::ScriptedRunner>(hashedResults(dir.string()));
        EXPECT_TRUE(startUp(evolver));
        runCycleDriver(evolver);
        EXPECT_EQ(console.waits, 1);
        Outcome outcome;
        outcome.lines = console.lines;
        for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().filename() == "Tessaro.ini") continue;
            std::string text = testsupport::readBytes(entry.path());
            std::string kept;
            std::size_t start = 0;
            while (start < text.size()) {
                std::size_t end = text.find('\n', start);
                if (end == std::string::npos) end = text.size() - 1;
                const std::string line = text.substr(start, end + 1 - start);
                if (line.rfind(";evolved:", 0) != 0) kept += line;
                start = end + 1;
            }
            outcome.files[entry.path().filename().string()] = kept;
        }
        return outcome;
    }

    testsupport::TempDir scratch_{"tessaro-driver"};
    fs::path root_ = scratch_.path();
};

TEST_F(CycleDriverRun, SeededRunGivesTheSameHillForEveryWidth) {
    const Outcome one = runWith("one", 1, 4, 20240601);
    const Outcome eight = runWith("eight", 8, 4, 20240601);
    EXPECT_EQ(one.lines, eight.lines);
    EXPECT_EQ(one.files, eight.files);

    // The run admitted four warriors and stopped at the second stop point of the fourth hill cycle.
    EXPECT_EQ(std::count_if(one.lines.begin(), one.lines.end(),
                            [](const std::string& l) { return l.rfind("After ", 0) == 0; }),
              4);
    EXPECT_EQ(one.lines.back(), "Press any key to exit");
    EXPECT_GT(one.lines.size(), 4u * 8u);  // each admission prints its seven round-robin lines
    EXPECT_EQ(one.files.at("age.ini"), " 4\r\n");
    ASSERT_TRUE(one.files.count("warrior.ini"));
    // Every listed warrior exists; the candidate file has been moved into the hill.
    std::istringstream list(one.files.at("warrior.ini"));
    std::string name;
    int listed = 0;
    while (std::getline(list, name)) {
        ASSERT_FALSE(name.empty());
        ASSERT_EQ(name.back(), '\r');
        name.pop_back();
        EXPECT_TRUE(one.files.count(name)) << name;
        ++listed;
    }
    EXPECT_EQ(listed, 8);
    EXPECT_FALSE(one.files.count("tmp.red"));
}

// Our own simulator at tiny settings, embedded: with all cores the rounds of every fight are spread
// over the pool too (inside the parallel round robin as well), and the run is still the same.
TEST_F(CycleDriverRun, SeededTinyRunWithParallelRoundsGivesTheSameHill) {
    const std::string tiny =
        "mars       :tessaro-mars\r\ncoresize   :800\r\nmax. cycle :8000\r\nmax. proc  :800\r\n"
        "max. len   :20\r\nmin. dist  :20\r\n";
    Outcome one = runWith("tiny-one", 1, 3, 77, tiny, false);
    Outcome all = runWith("tiny-all", 0, 3, 77, tiny, false);
    for (const char* timed : {"progress.csv", "progress.svg"}) {  // they hold the time of day
        one.files.erase(timed);
        all.files.erase(timed);
    }
    EXPECT_EQ(one.lines, all.lines);
    EXPECT_EQ(one.files, all.files);
    EXPECT_EQ(std::count_if(one.lines.begin(), one.lines.end(),
                            [](const std::string& l) { return l.rfind("After ", 0) == 0; }),
              3);
    EXPECT_EQ(one.files.at("age.ini"), " 3\r\n");
}

TEST_F(CycleDriverRun, SurvivorsAreBenchmarkedArchivedAndShownOnThePage) {
    const std::string bench = "EnableBench:1\r\nBenchDir   :bench\r\nhill save  :1\r\nShowExtra  :1\r\n";
    Outcome one = runWith("one", 1, 6, 77, bench);
    Outcome eight = runWith("eight", 8, 6, 77, bench);
    // The progress log and its picture hold the time of day.
    for (const char* timed : {"progress.csv", "progress.svg"}) {
        ASSERT_TRUE(one.files.count(timed)) << timed;
        one.files.erase(timed);
        eight.files.erase(timed);
    }
    EXPECT_EQ(one.lines, eight.lines);
    EXPECT_EQ(one.files, eight.files);

    // A bench score line follows the round robin of every newcomer that left the bottom place;
    // those newcomers, and only they, are in species/ with their bench line.
    const fs::path dir = root_ / "one";
    int benchLines = 0;
    for (const std::string& line : one.lines) benchLines += line.rfind("Bench score = ", 0) == 0;
    int archived = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "species")) {
        ++archived;
        EXPECT_NE(testsupport::readBytes(entry.path()).find("\r\n;benchscore "), std::string::npos);
        EXPECT_EQ(testsupport::readBytes(entry.path()).find(";benchscore (none)"), std::string::npos) << entry.path();
    }
    EXPECT_GT(benchLines, 0);
    EXPECT_EQ(archived, benchLines);
    ASSERT_TRUE(one.files.count("topscore.red"));
    EXPECT_NE(one.files.at("topscore.red").find(" (bench 30 rounds)\r\n"), std::string::npos);
    // The page of the last admission, with its statistics not yet cleared.
    ASSERT_TRUE(one.files.count("index.htm"));
    const std::string& page = one.files.at("index.htm");
    EXPECT_NE(page.find("<tr bgcolor=#FFFF00><td>"), std::string::npos);
    EXPECT_NE(page.find("<th>Bench</th>"), std::string::npos);
    EXPECT_EQ(page.find("<td>  0.00</td><td>  0.00</td><td>  0.00</td><td><a"), std::string::npos);
    EXPECT_FALSE(one.files.count("indexhtm.tmp"));
    EXPECT_FALSE(one.files.count("warrior.tmp"));
}

TEST_F(CycleDriverRun, AnotherSeedGivesAnotherRun) {
    const Outcome a = runWith("a", 2, 2, 1);
    const Outcome b = runWith("b", 2, 2, 2);
    EXPECT_NE(a.files, b.files);
}

}  // namespace
}  // namespace tessaro
