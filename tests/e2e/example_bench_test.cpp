// End-to-end: every bench and judge warrior of every example assembles and fights with tessaro-mars
// at the example's own settings, and every example benchmarks its first surviving newcomer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <regex>
#include <set>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

// The value of a 12-character label in an example's Tessaro.ini.
std::string settingOf(const std::string& settings, const std::string& label) {
    std::smatch m;
    const std::regex line("(^|\\n)" + std::regex_replace(label, std::regex("[.]"), "\\.") + "([^\\r\\n]*)");
    return std::regex_search(settings, m, line) ? m[2].str() : "";
}

// The simulator options of an example's fights, from its Tessaro.ini, for a few rounds.
std::string fightOptions(const fs::path& example) {
    const std::string settings = readAll(example / "Tessaro.ini");
    return " -s " + settingOf(settings, "coresize   :") + " -c " + settingOf(settings, "max. cycle :") + " -p " +
           settingOf(settings, "max. proc  :") + " -l " + settingOf(settings, "max. len   :") + " -d " +
           settingOf(settings, "min. dist  :") + " -r 4 -b -k ";
}

// Fights every warrior of DIR against itself with tessaro-mars at the example's settings, expecting
// a clean assembly and a result line; returns how many warriors the directory holds.
int expectWarriorsFight(const fs::path& example, const fs::path& dir) {
    const std::string options = fightOptions(example);
    E2eDirectory scratch;
    int warriors = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
        const std::string file = entry.path().string();
        const std::string command = std::string(TESSARO_BIN_DIR "/tessaro-mars") + options + "'" + file + "' '" +
                                    file + "' > '" + scratch.file("out") + "' 2> '" + scratch.file("err") + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file;
        EXPECT_EQ(scratch.read("err"), "") << file;
        EXPECT_TRUE(std::regex_search(scratch.read("out"), std::regex("^[0-9]+ [0-9]+"))) << file << scratch.read("out");
        ++warriors;
    }
    return warriors;
}

// The code of a warrior file: its lines without comments, blanks and the end line, joined.
std::string codeOf(const fs::path& file) {
    std::string code;
    for (std::string line : splitLines(readAll(file))) {
        line = line.substr(0, line.find(';'));
        line.erase(std::remove_if(line.begin(), line.end(), [](unsigned char c) { return std::isspace(c); }),
                   line.end());
        if (!line.empty() && line != "end") code += line + "\n";
    }
    return code;
}

class ExampleBench : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleBench, WarriorsAssembleAndFightAtTheExamplesSettings) {
    const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples" / GetParam();
    ASSERT_EQ(settingOf(readAll(example / "Tessaro.ini"), "BenchDir   :"), "bench");
    EXPECT_GE(expectWarriorsFight(example, example / "bench"), 5);
}

TEST_P(ExampleBench, FirstSurvivorIsBenchmarkedAndThePageWritten) {
    E2eDirectory dir;
    fs::copy(fs::path(TESSARO_SOURCE_DIR) / "examples" / GetParam(), dir.path(), fs::copy_options::recursive);
    const KeyedRun run = dir.runTessaroUntil("Bench score = ", 1);
    ASSERT_TRUE(run.reached) << dir.read("out.txt");
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0);
    EXPECT_TRUE(dir.exists("index.htm"));
    EXPECT_TRUE(dir.exists("topscore.red"));
    EXPECT_NE(dir.read("topscore.red").find(" (bench "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleBench, ::testing::Values("nano", "tiny", "standard"));

// The held-out judge set: 12 to 25 warriors besides a bench of 12 to 25, each assembling and
// fighting at the example's settings, none of them a copy of a bench warrior.
class ExampleJudgeSet : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleJudgeSet, HeldOutFromTheBenchAndFightsAtTheExamplesSettings) {
    const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples" / GetParam();
    const int bench = expectWarriorsFight(example, example / "bench");
    const int judge = expectWarriorsFight(example, example / "judge");
    EXPECT_GE(bench, 12);
    EXPECT_LE(bench, 25);
    EXPECT_GE(judge, 12);
    EXPECT_LE(judge, 25);
    std::set<std::string> benchCode;
    for (const fs::directory_entry& entry : fs::directory_iterator(example / "bench")) {
        benchCode.insert(codeOf(entry.path()));
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(example / "judge")) {
        EXPECT_FALSE(fs::exists(example / "bench" / entry.path().filename())) << entry.path();
        EXPECT_EQ(benchCode.count(codeOf(entry.path())), 0u) << entry.path() << " is a bench warrior";
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleJudgeSet, ::testing::Values("nano"));

}  // namespace
}  // namespace tessaro::e2e
