// Conformance with the reference simulator on generated fights: the fixtures hold
// generator seeds, settings and the reference's results; warriors are regenerated here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "support/temp_dir.h"

#include "mars/assembler.h"
#include "mars/command_line.h"
#include "mars/match.h"
#include "support/warrior_generator.h"

namespace mars {
namespace {

const std::string kFixtures = std::string(TESSARO_SOURCE_DIR) + "/tests/mars/fixtures/sim/";

// The four counts stand in the order in which play() returns them, so the two vectors can be
// compared directly.
struct Recorded {
    GeneratedCase generated;
    std::vector<int> expected;  // wins1 ties1 wins2 ties2
};

// Reads one case per line: setting, seed, rounds, fixed position, permutate as 0 or 1, then the
// four counts. Blank lines and those starting with '#' are skipped.
std::vector<Recorded> readRecorded(const std::string& file) {
    std::ifstream in(kFixtures + file);
    std::vector<Recorded> cases;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        Recorded r;
        int permutate = 0;
        r.expected.resize(4);
        fields >> r.generated.setting >> r.generated.seed >> r.generated.rounds >> r.generated.fixedPosition >> permutate >>
            r.expected[0] >> r.expected[1] >> r.expected[2] >> r.expected[3];
        r.generated.permutate = permutate != 0;
        // A line with a missing or malformed field leaves the stream failed and is dropped without
        // a message. The minimum count in checkFile() is what catches a truncated or absent file.
        if (fields) cases.push_back(r);
    }
    return cases;
}

MatchParameters parametersOf(const GeneratedCase& c) {
    MatchParameters p;
    settingParameters(c.setting, p);
    // Set after the setting is applied, so the case's own number of rounds holds.
    p.rounds = c.rounds;
    return p;
}

// The start position is always fixed, to the one recorded with the case; the reference's totals
// can be matched only from the same start.
MatchOptions optionsOf(const GeneratedCase& c) {
    MatchOptions o;
    o.hasFixedPosition = true;
    o.fixedPosition = c.fixedPosition;
    o.permutate = c.permutate;
    return o;
}

std::vector<int> play(const std::vector<LoadedWarrior>& pair, const GeneratedCase& c, int threads = 1) {
    MatchOptions options = optionsOf(c);
    options.threads = threads;
    options.everyFightInLanes = true;  // every lane takes part, however short the fight
    MatchResult r = runMatch(pair, parametersOf(c), options);
    // An empty vector never equals the four expected counts, so a refused match fails the caller's
    // comparison.
    if (!r.ok) return {};
    return {r.scores[0].wins, r.scores[0].ties, r.scores[1].wins, r.scores[1].ties};
}

std::string describe(const GeneratedCase& c) {
    return c.setting + " seed " + std::to_string(c.seed) + " -r " + std::to_string(c.rounds) + " -F " +
           std::to_string(c.fixedPosition) + (c.permutate ? " -P" : "");
}

// Plays each case with 1, 3 and 16 threads against the same recorded totals. assembleEvery must
// not be zero, as it is used as a divisor; with 10, cases 0, 10, 20 and so on are also rebuilt
// from source text.
void checkFile(const std::string& file, std::size_t minimumCases, int assembleEvery) {
    const std::vector<Recorded> cases = readRecorded(file);
    ASSERT_GE(cases.size(), minimumCases) << file;
    int failures = 0;
    // Stops after ten cases whose single-threaded result differs, which keeps the log readable
    // when something basic breaks.
    for (std::size_t i = 0; i < cases.size() && failures < 10; ++i) {
        const Recorded& r = cases[i];
        const std::vector<LoadedWarrior> pair = casePair(r.generated);
        const std::vector<int> got = play(pair, r.generated);
        if (got != r.expected) ++failures;
        EXPECT_EQ(got, r.expected) << describe(r.generated);
        // Rounds played at once: the same totals whatever the number of lanes.
        for (const int threads : {3, 16}) EXPECT_EQ(play(pair, r.generated, threads), r.expected) << describe(r.generated) << " -j " << threads;
        // Through the assembler too: the generated source must give the same fight.
        if (static_cast<int>(i) % assembleEvery == 0) {
            std::vector<LoadedWarrior> assembled;
            for (const LoadedWarrior& w : pair) {
                AssemblyResult a = assembleWarrior(warriorSource(w), parametersOf(r.generated));
                // A failed assembly ends checkFile() here, before its warrior could be played.
                ASSERT_TRUE(a.ok) << describe(r.generated) << "\n" << warriorSource(w);
                assembled.push_back(a.warrior);
            }
            EXPECT_EQ(play(assembled, r.generated), r.expected) << "assembled: " << describe(r.generated);
        }
    }
}

// The second argument is the least number of cases the file must hold, the third the step between
// assembled ones: 3000 cases at a step of 10 send 300 through the assembler.
TEST(ConformanceTest, GeneratedNanoFights) { checkFile("generated_nano.txt", 3000, 10); }
TEST(ConformanceTest, GeneratedTinyFights) { checkFile("generated_tiny.txt", 800, 10); }
TEST(ConformanceTest, GeneratedStandardFights) { checkFile("generated_standard.txt", 120, 10); }

// Every opcode x modifier x A mode x B mode as the first instruction of a warrior.
TEST(ConformanceTest, CoverageOfEveryInstructionForm) {
    std::ifstream in(kFixtures + "coverage_nano.txt");
    std::string outcomes, line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') outcomes += line;
    // The fixture holds one character per case, its lines joined together. The exact length is
    // required because outcomes is indexed by case number below.
    ASSERT_EQ(outcomes.size(), static_cast<std::size_t>(kCoverageCount));
    int failures = 0;
    for (int index = 0; index < kCoverageCount && failures < 10; ++index) {
        // Under the "cover" setting the index takes the place of the seed.
        const GeneratedCase c = generateCase(static_cast<std::uint64_t>(index), "cover");
        const std::vector<int> got = play(casePair(c), c);
        // One round is played, so a win gives a single 1, while a tie counts for both warriors:
        // {0, 1, 0, 1}. Anything else, the empty vector of a refused match included, becomes '?'.
        const char outcome = got == std::vector<int>{1, 0, 0, 0}   ? '1'
                             : got == std::vector<int>{0, 0, 1, 0} ? '2'
                             : got == std::vector<int>{0, 1, 0, 1} ? 't'
                                                                  : '?';
        if (outcome != outcomes[static_cast<std::size_t>(index)]) ++failures;
        // The index splits into opcode * 448 + modifier * 64 + mode pair, where 448 is 7 modifiers
        // times 64 pairs. Index 1000 is opcode 2, modifier 1, pair 40.
        EXPECT_EQ(outcome, outcomes[static_cast<std::size_t>(index)])
            << "coverage " << index << " " << opcodeName(static_cast<Opcode>(index / 448)) << "."
            << modifierName(static_cast<Modifier>((index / 64) % 7)) << " " << describe(c);
    }
}

// The plain output (listings, scores, results) of a few fights, byte for byte.
TEST(ConformanceTest, PlainOutputOfGeneratedFights) {
    std::ifstream in(kFixtures + "generated_plain.txt", std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const ::tessaro::testsupport::TempDir scratch("tessaro_mars_plain");
    const std::filesystem::path dir = scratch.path();
    int blocks = 0;
    // Each block is a header "=== setting seed" followed by the expected output up to the next
    // "=== " or the end of the text. The marker is searched for anywhere, so recorded output must
    // not contain it.
    for (std::size_t at = text.find("=== "); at != std::string::npos;) {
        const std::size_t headerEnd = text.find('\n', at);
        const std::size_t next = text.find("=== ", headerEnd);
        std::istringstream header(text.substr(at + 4, headerEnd - at - 4));
        std::string setting;
        std::uint64_t seed = 0;
        header >> setting >> seed;
        // With the header's newline at 15 and the next marker at 100, this takes 84 characters, 16
        // to 99.
        const std::string expected = text.substr(headerEnd + 1, (next == std::string::npos ? text.size() : next) - headerEnd - 1);
        const GeneratedCase c = generateCase(seed, setting);
        const std::vector<LoadedWarrior> pair = casePair(c);
        const std::string a = (dir / "a.red").string(), b = (dir / "b.red").string();
        // Both files are overwritten for each block, and each is closed at the end of its
        // statement, before the command line reads it.
        std::ofstream(a, std::ios::binary) << warriorSource(pair[0]);
        std::ofstream(b, std::ios::binary) << warriorSource(pair[1]);
        std::vector<std::string> args = caseArguments(c, a, b);
        // Relies on caseArguments() putting these two options first; if their place changes, the
        // wrong arguments go. Without -b the listings are printed too.
        args.erase(args.begin(), args.begin() + 2);  // without -b -k
        std::ostringstream out, err;
        EXPECT_EQ(runMarsCommandLine(args, out, err), 0) << err.str();
        EXPECT_EQ(out.str(), expected) << setting << " " << seed;
        ++blocks;
        at = next;
    }
    // An empty or missing fixture would never enter the loop, and the test would pass without this
    // count.
    EXPECT_GE(blocks, 12);
}

}  // namespace
}  // namespace mars
