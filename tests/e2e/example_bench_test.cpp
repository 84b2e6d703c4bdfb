// End-to-end: every bench and judge warrior of every example assembles and fights with tessaro-mars
// at the example's own settings, the judge set holds none of the bench, and every example benchmarks
// its first surviving newcomer.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <regex>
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

// The warrior files of one of an example's directories, sorted.
std::vector<fs::path> warriorsIn(const fs::path& dir) {
    std::vector<fs::path> files;
    if (!fs::is_directory(dir)) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir)) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A warrior's code: its lines without comments and blanks, so that the same warrior under other
// comments reads the same.
std::string codeOf(const std::string& text) {
    std::string code;
    for (const std::string& line : splitLines(text)) {
        std::string kept = line.substr(0, line.find(';'));
        kept.erase(std::remove_if(kept.begin(), kept.end(), [](unsigned char c) { return std::isspace(c); }),
                   kept.end());
        if (!kept.empty()) code += kept + "\n";
    }
    return code;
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
    for (const char* set : {"bench", "judge"}) {
        int warriors = 0;
        for (const fs::path& path : warriorsIn(example / set)) {
            const std::string file = path.string();
            const std::string command = std::string(TESSARO_BIN_DIR "/tessaro-mars") + options + "'" + file +
                                        "' '" + file + "' > '" + scratch.file("out") + "' 2> '" +
                                        scratch.file("err") + "'";
            const int status = std::system(command.c_str());
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << file;
            EXPECT_EQ(scratch.read("err"), "") << file;
            EXPECT_TRUE(std::regex_search(scratch.read("out"), std::regex("^[0-9]+ [0-9]+")))
                << file << scratch.read("out");
            ++warriors;
        }
        if (std::string(set) == "bench" || warriors > 0) EXPECT_GE(warriors, 5) << set;
    }
}

TEST_P(ExampleBench, JudgeSetHoldsNoBenchWarrior) {
    const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples" / GetParam();
    std::map<std::string, std::string> benchCode;
    for (const fs::path& path : warriorsIn(example / "bench")) benchCode[codeOf(readAll(path))] = path.filename();
    for (const fs::path& path : warriorsIn(example / "judge")) {
        const auto same = benchCode.find(codeOf(readAll(path)));
        EXPECT_TRUE(same == benchCode.end()) << path << " is the bench's " << same->second;
    }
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
