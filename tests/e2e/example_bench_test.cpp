// End-to-end: every bench and judge warrior of every example assembles and fights with tessaro-mars at
// the example's own settings, bench and judge set are separate, and every example benchmarks its first survivor.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

// The value of a 12-character label in an example's Tessaro.ini.
std::string settingOf(const std::string& settings, const std::string& label) {
    std::smatch m;
    const std::regex line("(^|\\n)" + std::regex_replace(label, std::regex("[.]"), "\\.") + "([^\\r\\n]*)");
    return std::regex_search(settings, m, line) ? m[2].str() : "";
}

// The warrior files of a directory (empty when the directory does not exist).
std::vector<fs::path> warriorsIn(const fs::path& directory) {
    std::vector<fs::path> files;
    if (fs::is_directory(directory))
        for (const fs::directory_entry& entry : fs::directory_iterator(directory)) files.push_back(entry.path());
    return files;
}

// The text after ";name " in a warrior file, empty when it has none.
std::string nameOf(const std::string& warrior) {
    std::smatch m;
    return std::regex_search(warrior, m, std::regex("(^|\\n);name ([^\\r\\n]*)")) ? m[2].str() : "";
}

class ExampleBench : public ::testing::TestWithParam<const char*> {};

// Every warrior of the bench and, when the example has one, of the judge set.
TEST_P(ExampleBench, WarriorsAssembleAndFightAtTheExamplesSettings) {
    const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples" / GetParam();
    const std::string settings = readBytes(example / "Tessaro.ini");
    const std::string options = " -s " + settingOf(settings, "coresize   :") + " -c " +
                                settingOf(settings, "max. cycle :") + " -p " + settingOf(settings, "max. proc  :") +
                                " -l " + settingOf(settings, "max. len   :") + " -d " +
                                settingOf(settings, "min. dist  :") + " -r 4 -b -k ";
    ASSERT_EQ(settingOf(settings, "BenchDir   :"), "bench");
    E2eDirectory scratch;
    std::vector<fs::path> files = warriorsIn(example / "bench");
    EXPECT_GE(files.size(), 5u);
    for (const fs::path& judge : warriorsIn(example / "judge")) files.push_back(judge);
    for (const fs::path& path : files) {
        const std::string file = path.string();
        const std::string command = std::string(TESSARO_BIN_DIR "/tessaro-mars") + options + "'" + file + "' '" +
                                    file + "' > '" + scratch.file("out") + "' 2> '" + scratch.file("err") + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file;
        EXPECT_EQ(scratch.read("err"), "") << file;
        EXPECT_TRUE(std::regex_search(scratch.read("out"), std::regex("^[0-9]+ [0-9]+"))) << file << scratch.read("out");
    }
}

class ExampleJudgeSet : public ::testing::TestWithParam<const char*> {};

// The bench and the held-out judge set each hold 12 to 25 warriors, each file says what it is
// in comments, and no warrior is in both (neither the same text nor the same name).
TEST_P(ExampleJudgeSet, BenchAndJudgeAreSeparateSetsOfTwelveToTwentyFive) {
    const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples" / GetParam();
    std::map<std::string, std::string> texts, names;
    for (const char* set : {"bench", "judge"}) {
        const std::vector<fs::path> files = warriorsIn(example / set);
        EXPECT_GE(files.size(), 12u) << set;
        EXPECT_LE(files.size(), 25u) << set;
        for (const fs::path& file : files) {
            const std::string text = readBytes(file);
            const std::string name = nameOf(text);
            EXPECT_NE(name, "") << file;
            EXPECT_TRUE(std::regex_search(text, std::regex("\\n; [a-zA-Z]"))) << file << " says nothing of itself";
            EXPECT_TRUE(texts.emplace(text, file.string()).second) << file << " is also " << texts[text];
            EXPECT_TRUE(names.emplace(name, file.string()).second) << file << " has the name of " << names[name];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleJudgeSet, ::testing::Values("nano", "tiny", "standard"));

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

}  // namespace
}  // namespace tessaro::e2e
