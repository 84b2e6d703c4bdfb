// End-to-end: every bench warrior of every example assembles and fights with tessaro-mars at the
// example's own settings, and every example benchmarks its first surviving newcomer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <regex>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

// The value of a 12-character label in an example's Tessaro.ini.
std::string settingOf(const std::string& settings, const std::string& label) {
    std::smatch m;
    const std::regex line("(^|\\n)" + std::regex_replace(label, std::regex("[.]"), "\\.") + "([^\\r\\n]*)");
    return std::regex_search(settings, m, line) ? m[2].str() : "";
}

class ExampleBench : public ::testing::TestWithParam<const char*> {};

TEST_P(ExampleBench, WarriorsAssembleAndFightAtTheExamplesSettings) {
    const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples" / GetParam();
    const std::string settings = readAll(example / "Tessaro.ini");
    const std::string options = " -s " + settingOf(settings, "coresize   :") + " -c " +
                                settingOf(settings, "max. cycle :") + " -p " + settingOf(settings, "max. proc  :") +
                                " -l " + settingOf(settings, "max. len   :") + " -d " +
                                settingOf(settings, "min. dist  :") + " -r 4 -b -k ";
    ASSERT_EQ(settingOf(settings, "BenchDir   :"), "bench");
    E2eDirectory scratch;
    int warriors = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(example / "bench")) {
        const std::string file = entry.path().string();
        const std::string command = std::string(TESSARO_BIN_DIR "/tessaro-mars") + options + "'" + file + "' '" +
                                    file + "' > '" + scratch.file("out") + "' 2> '" + scratch.file("err") + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file;
        EXPECT_EQ(scratch.read("err"), "") << file;
        EXPECT_TRUE(std::regex_search(scratch.read("out"), std::regex("^[0-9]+ [0-9]+"))) << file << scratch.read("out");
        ++warriors;
    }
    EXPECT_GE(warriors, 5);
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

}  // namespace
}  // namespace tessaro::e2e
