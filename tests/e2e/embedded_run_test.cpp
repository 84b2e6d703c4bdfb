// End-to-end: the nano example with tessaro-mars embedded admits and ranks warriors, and a q fed
// through a pipe stops it with every file of the working directory consistent.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <set>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

TEST(EmbeddedRun, NanoExampleAdmitsRanksAndStopsOnQ) {
    E2eDirectory dir;
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir.path(), fs::copy_options::recursive);
    // The single run, with a smaller hill and shorter fights than the example's, so that admissions
    // come quickly.
    std::ofstream(dir / "Tessaro.ini", std::ios::app | std::ios::binary)
        << "\r\nislands    :1\r\nhillsize   :6\r\nevo rounds :20\r\nhill rounds:40\r\nthreshold  :0\r\nNo of koth :2\r\n";

    const KeyedRun run = dir.runTessaroUntil("After ", 3);
    ASSERT_TRUE(run.reached) << dir.read("out.txt");
    ASSERT_TRUE(WIFEXITED(run.status));
    EXPECT_EQ(WEXITSTATUS(run.status), 0);

    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Evolution is stopped");
    EXPECT_EQ(lines.back(), "Press any key to exit");

    // Admission lines, each followed by the newcomer's five fights.
    const std::regex admission("After  ([0-9]+) evolution cycles species # ([0-9]+) will be benchmarked");
    const std::regex fight("Evo ([0-9]+)\t ?-?[0-9]+\t ?-?[0-9]+\t ?-?[0-9]+\t.*");
    long long cycles = 0;
    int lastSpecies = -1;
    std::set<int> admitted_species;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (!std::regex_match(lines[i], m, admission)) continue;
        cycles += std::stoll(m[1]);
        lastSpecies = std::stoi(m[2]);
        admitted_species.insert(lastSpecies);
        ASSERT_LT(i + 5, lines.size());
        for (std::size_t k = 1; k <= 5; ++k) {
            std::smatch f;
            ASSERT_TRUE(std::regex_match(lines[i + k], f, fight)) << lines[i + k];
            EXPECT_EQ(std::stoi(f[1]), lastSpecies);
        }
    }
    EXPECT_EQ(dir.read("evo.ini"), " " + std::to_string(cycles + 1) + "\r\n");

    // The list names six files, all present; evolved files on disk are exactly the listed ones.
    const std::vector<std::string> list = splitLines(dir.read("warrior.ini"));
    ASSERT_EQ(list.size(), 6u);
    std::set<std::string> listed;
    for (std::string name : list) {
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name.back(), '\r');
        name.pop_back();
        EXPECT_TRUE(dir.exists(name)) << name;
        listed.insert(name);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Evo", 0) == 0 || name.rfind("bot", 0) == 0) {
            EXPECT_TRUE(listed.count(name)) << name;
        }
        if (name.rfind("Evo", 0) == 0) {
            EXPECT_TRUE(admitted_species.count(std::stoi(name.substr(3)))) << name;
            EXPECT_EQ(dir.read(name).rfind(";redcode-nano\r\n;name Evo " + name.substr(3, name.size() - 7) + "\r\n", 0),
                      0u);
        }
    }
    // Stopped at the second stop point (age is the next species) or at the first one of the next
    // hill cycle (that species is used up, and tmp.red holds its candidate).
    const std::string age = dir.read("age.ini");
    if (dir.exists("tmp.red")) {
        EXPECT_EQ(age, " " + std::to_string(lastSpecies + 2) + "\r\n");
    } else {
        EXPECT_EQ(age, " " + std::to_string(lastSpecies + 1) + "\r\n");
    }
}

}  // namespace
}  // namespace tessaro::e2e
