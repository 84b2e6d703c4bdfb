// Listings of the assembler fixtures, and listings and -k results of the hill-style
// warriors, compared byte for byte with those recorded from the reference simulator
// (tests/mars/record_asm_goldens.sh re-records them).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "mars/assembler.h"
#include "mars/command_line.h"
#include "mars/listing.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Options of a fixture's ';params' line, as the recording script passes them.
mars::MatchParameters fixtureParameters(const std::string& source) {
    mars::MatchParameters params;
    auto at = source.find(";params");
    if (at == std::string::npos) return params;
    std::istringstream line(source.substr(at + 7, source.find('\n', at) - at - 7));
    std::string option;
    long long value = 0;
    bool distanceGiven = false;
    bool pspaceGiven = false;
    while (line >> option >> value) {
        int v = static_cast<int>(value);
        if (option == "-s") params.coreSize = v;
        else if (option == "-l") params.maxLength = v;
        else if (option == "-p") params.maxProcesses = v;
        else if (option == "-c") params.cycles = v;
        else if (option == "-r") params.rounds = v;
        else if (option == "-d") { params.minDistance = v; distanceGiven = true; }
        else if (option == "-S") { params.pspaceSize = v; pspaceGiven = true; }
        else ADD_FAILURE() << "unknown option in ;params: " << option;
    }
    if (!distanceGiven || params.minDistance == 0) params.minDistance = params.maxLength;
    if (!pspaceGiven) {
        int divisor = 1;
        for (int d = 1; d <= 16; ++d) {
            if (params.coreSize % d == 0) divisor = d;
        }
        params.pspaceSize = params.coreSize / divisor;
    }
    return params;
}

// The .red files of a fixture folder, each with its recorded file of extension `recorded`.
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> recordedFixtures(const char* folder,
                                                                                      const char* recorded) {
    std::vector<std::pair<std::filesystem::path, std::filesystem::path>> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TESSARO_SOURCE_DIR) / "tests/mars/fixtures" / folder)) {
        if (entry.path().extension() != ".red") continue;
        std::filesystem::path expected = entry.path();
        expected.replace_extension(recorded);
        EXPECT_TRUE(std::filesystem::exists(expected)) << expected;
        found.emplace_back(entry.path(), expected);
    }
    return found;
}

TEST(ListingGolden, EveryFixtureMatchesTheRecordedListing) {
    const auto fixtures = recordedFixtures("asm", ".listing");
    for (const auto& [red, expected] : fixtures) {
        std::string source = readFile(red);
        mars::AssemblyResult result = mars::assembleWarrior(source, fixtureParameters(source));
        ASSERT_TRUE(result.ok) << red << "\n" << mars::formatDiagnostics(result, red.string());
        EXPECT_EQ(mars::formatListing(result.warrior), readFile(expected)) << red;
    }
    EXPECT_GE(fixtures.size(), 3u);
}

// Warriors in the styles of public hills, each fought against itself with the options of
// its ';params' line and -k: the reference's listings and results, byte for byte.
TEST(HillGolden, EveryWarriorListsAndScoresAsRecorded) {
    const auto fixtures = recordedFixtures("hill", ".out");
    for (const auto& [red, expected] : fixtures) {
        const std::string source = readFile(red);
        const auto at = source.find(";params");
        ASSERT_NE(at, std::string::npos) << red;
        std::istringstream line(source.substr(at + 7, source.find('\n', at) - at - 7));
        std::vector<std::string> args{"-k"};
        for (std::string word; line >> word;) args.push_back(word);
        args.push_back(red.string());
        args.push_back(red.string());
        std::ostringstream out, err;
        EXPECT_EQ(mars::runMarsCommandLine(args, out, err), 0) << red << "\n" << err.str();
        EXPECT_EQ(out.str(), readFile(expected)) << red;
    }
    EXPECT_GE(fixtures.size(), 8u);
}

}  // namespace
