// End-to-end: the nano example with a small soup, ring and grid. The soup fills from empty, every
// evolution cycle runs its soup battles (counted in the admission line) and offers soup candidates,
// hill warriors are re-inserted (ring), q saves soup/N.red for the occupied cells, and the next start loads them with its messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

std::map<std::string, std::string> soupFiles(const E2eDirectory& dir) {
    std::map<std::string, std::string> files;
    if (!fs::is_directory(dir / "soup")) return files;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir / "soup")) {
        files[entry.path().filename().string()] = readBytes(entry.path());
    }
    return files;
}

void runSoupTopology(const std::string& topology, bool reinsertion) {
    E2eDirectory dir;
    fs::copy(TESSARO_SOURCE_DIR "/examples/nano", dir.path(), fs::copy_options::recursive);
    // Ten cells; the soup step in every cycle with five battles, and every occupied cell drawn accepted.
    std::ofstream(dir / "Tessaro.ini", std::ios::app | std::ios::binary)
        << "\r\nislands    :1\r\nhillsize   :6\r\nevo rounds :20\r\nhill rounds:40\r\nthreshold  :0\r\nEnableBench:0\r\n"
           "SoupSize   :10\r\nSoupIter   :5\r\nMutSelect  :1\r\nMinChanges :0\r\n"
        << topology << (reinsertion ? "ReInsMode  :1\r\nReInsChance:0.3\r\n" : "");
    // Each stop point takes one key: the run goes on for 150 of them, then stops at the next.
    const ProgramRun first = dir.run(TESSARO_BIN_DIR "/tessaro", std::string(150, 'x') + "q");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::vector<std::string> lines = splitLines(first.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "(loading soup from soup directory)"), 0);
    EXPECT_EQ(lines[lines.size() - 3], "(saving soup)");
    EXPECT_EQ(lines[lines.size() - 2], "Evolution is stopped");

    // Every evolution cycle is one candidate and five soup battles: each admission line counts six per cycle.
    const std::regex admission("After  ([0-9]+) evolution cycles species # ([0-9]+) will be benchmarked");
    int admissions = 0;
    for (const std::string& line : lines) {
        std::smatch m;
        if (!std::regex_match(line, m, admission)) continue;
        ++admissions;
        EXPECT_EQ(std::stoi(m[1]) % 6, 0) << line;
    }
    ASSERT_GE(admissions, 1) << first.out;

    // Re-insertion copies hill warriors into cells 1 to 10, and says so.
    const std::regex copying("Copying ((bot|Evo)[0-9]+\\.red) to soup position ([0-9]+)");
    int copies = 0;
    for (const std::string& line : lines) {
        std::smatch m;
        if (line.rfind("Copying ", 0) != 0) continue;
        ASSERT_TRUE(std::regex_match(line, m, copying)) << line;
        EXPECT_GE(std::stoi(m[3]), 1);
        EXPECT_LE(std::stoi(m[3]), 10);
        ++copies;
    }
    EXPECT_EQ(copies > 0, reinsertion);

    // Soup candidates reach the hill: only a warrior bred in the soup has a generation above 0.
    const std::regex bredLine(";generation [1-9][0-9]*\r");
    int bred = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("Evo", 0) != 0 && name != "tmp.red") continue;
        const std::string text = readBytes(entry.path());
        bred += std::regex_search(text, bredLine) ? 1 : 0;
    }
    EXPECT_GE(bred, 1);

    // The saved soup: one file per occupied cell, named by its number, in the soup file format.
    const std::map<std::string, std::string> saved = soupFiles(dir);
    ASSERT_FALSE(saved.empty());
    const std::regex cellFile(";redcode\r\n;assert 1\r\n;origin [^\r\n]*\r\n;generation [0-9]+\r\n"
                              "(([a-z.]{3}[a-z. ]{3} [$@#<>{}*] -?[0-9]+ ,[$@#<>{}*] -?[0-9]+\r\n){5})end\r\n");
    for (const auto& [name, bytes] : saved) {
        const int number = std::stoi(name);
        EXPECT_TRUE(number >= 1 && number <= 10) << name;
        EXPECT_EQ(name, std::to_string(number) + ".red");
        EXPECT_TRUE(std::regex_match(bytes, cellFile)) << name << "\n" << bytes;
    }

    // The next start loads the soup; without soup steps (MutSelect 0) and stopped at the first stop
    // point, it saves exactly the same files again.
    std::ofstream(dir / "Tessaro.ini", std::ios::app | std::ios::binary) << "\r\nMutSelect  :0\r\nReInsMode  :0\r\n";
    const ProgramRun second = dir.run(TESSARO_BIN_DIR "/tessaro", "q");
    ASSERT_EQ(second.status, 0) << second.err;
    const std::vector<std::string> again = splitLines(second.out);
    const auto loading = std::find(again.begin(), again.end(), "(loading soup from soup directory)");
    ASSERT_NE(loading, again.end()) << second.out;
    ASSERT_NE(loading + 1, again.end());
    EXPECT_EQ(*(loading + 1), "(soup loaded)");
    EXPECT_EQ(std::find(again.begin(), again.end(), "Evolution has started."), again.begin());
    EXPECT_EQ(std::count(again.begin(), again.end(), "(saving soup)"), 1);
    EXPECT_EQ(soupFiles(dir), saved);
}

TEST(SoupRun, RingFillsBreedsReinsertsSavesAndLoads) { runSoupTopology("Topology   :2\r\n", true); }

TEST(SoupRun, GridFillsBreedsSavesAndLoads) { runSoupTopology("Topology   :0\r\nSoupX      :0\r\n", false); }

}  // namespace
}  // namespace tessaro::e2e
