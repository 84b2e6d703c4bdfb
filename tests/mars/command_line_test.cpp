// Tests of the tessaro-mars command line: outputs byte for byte as the reference
// prints them, refusals of bad options and files with their messages and statuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "support/temp_dir.h"

#include "mars/command_line.h"

namespace mars {
namespace {

const std::string kFixtures = std::string(TESSARO_SOURCE_DIR) + "/tests/mars/fixtures/sim/";

// Binary mode keeps line ends as they are, which byte for byte comparison needs. A file that
// cannot be opened yields an empty string, so a missing fixture shows up as a mismatch wherever
// output is expected.
std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

struct CommandRun {
    int status;
    std::string out, err;
};

// Runs the command line inside the test process, with args starting at the first option, not at a
// program name. The streams are local to the call, so several threads can call this at once.
CommandRun run(std::vector<std::string> args) {
    std::ostringstream out, err;
    int status = runMarsCommandLine(args, out, err);
    return {status, out.str(), err.str()};
}

// Puts the caller's options first, then the fixed settings, then the two files. The recorded
// outputs depend on these settings and on the order of the warriors, so changing a number here
// means recording the fixtures again.
std::vector<std::string> nanoArgs(std::vector<std::string> front, const std::string& w1, const std::string& w2) {
    std::vector<std::string> args = std::move(front);
    for (const char* a : {"-r", "10", "-s", "80", "-c", "800", "-p", "80", "-l", "5", "-d", "5", "-F", "7"}) args.push_back(a);
    args.push_back(kFixtures + w1);
    args.push_back(kFixtures + w2);
    return args;
}

// Expected outputs recorded with the reference simulator.
TEST(CommandLineTest, OutputsAsTheReferencePrintsThem) {
    struct Case { std::vector<std::string> args; std::string expected; };
    // Several rows share one recorded file on purpose: -j must not change the output, not even as
    // 16 with only 10 rounds to share out, nor may its place before or after -bk.
    const Case cases[] = {
        {nanoArgs({}, "imp.red", "dwarf.red"), "imp_dwarf_plain.out"},
        {nanoArgs({"-b"}, "imp.red", "dwarf.red"), "imp_dwarf_brief.out"},
        {nanoArgs({"-k"}, "imp.red", "dwarf.red"), "imp_dwarf_koth_listing.out"},
        {nanoArgs({"-bk"}, "dwarf.red", "imp.red"), "dwarf_imp_koth.out"},
        {{"-r", "0", "-F", "300", kFixtures + "imp.red", kFixtures + "dwarf.red"}, "imp_dwarf_zero_rounds.out"},
        // Rounds played at once print what one after another prints.
        {nanoArgs({"-j", "3"}, "imp.red", "dwarf.red"), "imp_dwarf_plain.out"},
        {nanoArgs({"-bk", "-j", "16"}, "dwarf.red", "imp.red"), "dwarf_imp_koth.out"},
        {nanoArgs({"-j", "1", "-bk"}, "dwarf.red", "imp.red"), "dwarf_imp_koth.out"},
    };
    for (const Case& c : cases) {
        CommandRun r = run(c.args);
        EXPECT_EQ(r.status, 0) << c.expected << r.err;
        EXPECT_EQ(r.out, readFile(kFixtures + c.expected)) << c.expected;
    }
}

// Option errors end with status 2, where warrior files that cannot be used give 3. The warrior
// named in the rows is a fixture that exists, so the refusal comes from the arguments.
TEST(CommandLineTest, BadOptionsAreRefusedWithTheReferencesMessages) {
    const std::string imp = kFixtures + "imp.red";
    struct Case { std::vector<std::string> args; std::string lastLine; };
    // The rows on combined values sit just past a limit: distance 4 is below length 5, position 3
    // is below the warrior distance, and a core of 9 cannot keep two starts 5 apart both ways
    // round, which takes 10. "-r10" is refused because the value has to be a separate argument,
    // and a final "-F" because it has none.
    const Case cases[] = {
        {{"-z", imp, imp}, "Unknown option \"-z\""},
        {{"-r", "abc", imp, imp}, "Bad argument for \"-r\" switch"},
        {{"-r", "-1", imp, imp}, "Bad argument for \"-r\" switch"},
        {{"-r10", imp, imp}, "Bad argument for \"-r\" switch"},
        {{"-F"}, "Bad argument for \"-F\" switch"},
        {{"-s", "0", imp, imp}, "Option \"-s\" value must be in the range 1 - 16777216"},
        {{"-l", "1001", imp, imp}, "Option \"-l\" value must be in the range 1 - 1000"},
        {{"-d", "0", imp, imp}, "Option \"-d\" value must be in the range 1 - 29826161"},
        {{"-l", "5", "-d", "4", imp, imp}, "Warrior distance cannot be smaller than warrior length"},
        {{"-s", "9", "-l", "5", "-d", "5", imp, imp}, "Core size is too small"},
        {{"-s", "80", "-l", "5", "-F", "3", imp, imp}, "Position of warrior #2 cannot be smaller than warrior distance"},
        {{"-b"}, "No warrior file specified"},
        {{"-o", imp, imp}, "Option \"-o\" is not supported by tessaro-mars"},
        {{"-@", "options.txt", imp, imp}, "Option \"-@\" is not supported by tessaro-mars"},
        {{imp}, "tessaro-mars runs exactly two warriors"},
        {{imp, imp, imp}, "tessaro-mars runs exactly two warriors"},
        {{"-", imp}, "Reading a warrior from standard input is not supported"},
        {{"-p", "2147483647", "-c", "2147483647", imp, imp}, "Too many processes for the cycles given"},
        {{"-j", "0", imp, imp}, "Option \"-j\" value must be in the range 1 - 1024"},
        {{"-j", "x", imp, imp}, "Bad argument for \"-j\" switch"},
    };
    for (const Case& c : cases) {
        CommandRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.lastLine;
        EXPECT_EQ(r.out, "") << c.lastLine;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << c.lastLine;
        // Without this the unsigned subtraction below would wrap around on a short error text, and
        // substr would throw instead of reporting a failure.
        ASSERT_GE(r.err.size(), c.lastLine.size() + 1);
        // The message has to be the very end of the error output, after the usage text, and closed
        // by a newline.
        EXPECT_EQ(r.err.substr(r.err.size() - c.lastLine.size() - 1), c.lastLine + "\n");
    }
}

// Same fight as nanoArgs sets up, but with the largest int for -p in place of 80, and the same
// recorded output is expected. With -c 800 the bound on a queue is 801. The refusal in the table
// of bad options needs both -p and -c to be huge.
TEST(CommandLineTest, HugeProcessLimitNeedsNoHugeQueues) {
    // Queues hold at most cycles + 1 processes, so this allocates little.
    CommandRun r = run({"-b", "-k", "-r", "10", "-s", "80", "-c", "800", "-p", "2147483647", "-l", "5", "-d", "5", "-F", "7",
                        kFixtures + "dwarf.red", kFixtures + "imp.red"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, readFile(kFixtures + "dwarf_imp_koth.out"));
}

// A position of 3 is refused as smaller than the warrior distance, so 0 must skip that check. Only
// the status is compared, since the arguments no longer fix where the second warrior starts.
TEST(CommandLineTest, FixedPositionZeroMeansNoFixedPosition) {
    CommandRun r = run({"-b", "-F", "0", kFixtures + "imp.red", kFixtures + "dwarf.red"});
    EXPECT_EQ(r.status, 0) << r.err;
}

class CommandLineFiles : public testing::Test {
protected:
    // A directory of its own: ctest runs these tests in parallel processes.
    ::tessaro::testsupport::TempDir scratch{"tessaro_mars_cl"};
    // Has to stay below scratch: members are initialised in order of declaration, and this one
    // reads scratch.
    std::filesystem::path dir = scratch.path();
    // The temporary stream is destroyed at the end of its statement, which flushes and closes the
    // file before the path is handed to a command that reads it.
    std::string write(const std::string& name, const std::string& text) {
        std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
};

TEST_F(CommandLineFiles, MissingFileIsAnError) {
    const std::string missing = (dir / "missing.red").string();
    CommandRun r = run({"-b", kFixtures + "imp.red", missing});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("Unable to open file '" + missing + "'"), std::string::npos);
}

TEST_F(CommandLineFiles, HugeFileIsRefused) {
    // Ten bytes over the limit, made of semicolons only, so the text is one long comment and the
    // size is what gets it refused.
    const std::string big = write("big.red", std::string(static_cast<std::size_t>(kMaxWarriorFileBytes) + 10, ';'));
    CommandRun r = run({"-b", kFixtures + "imp.red", big});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("is larger than"), std::string::npos);
}

// As the reference does, the listings of the warriors before the first one that is missing or
// refused are printed (not with -b), then the exit status is 3; an assembly error of the first
// warrior prints nothing on standard output.
TEST_F(CommandLineFiles, ListingsBeforeAMissingOrRefusedWarriorThenStatusThree) {
    const std::string bad = write("bad.red", "foo 1\n");
    const std::string missing = (dir / "missing.red").string();
    const std::string imp = kFixtures + "imp.red";
    const std::string listing = readFile(kFixtures + "imp_listing_before_refusal.out");
    struct Case { std::vector<std::string> args; std::string out; };
    // The listing appears only when imp comes first and -b is absent; -k does not suppress it.
    // With the bad or missing warrior in front there is nothing to list yet, so the output is
    // empty.
    const Case cases[] = {
        {{imp, missing}, listing},
        {{imp, bad}, listing},
        {{"-k", imp, missing}, listing},
        {{"-b", imp, bad}, ""},
        {{bad, imp}, ""},
        {{missing, imp}, ""},
        {{bad, bad}, ""},
    };
    for (const Case& c : cases) {
        CommandRun r = run(c.args);
        EXPECT_EQ(r.status, 3) << c.args.back();
        EXPECT_EQ(r.out, c.out) << c.args[0] << " " << c.args.back();
        EXPECT_NE(r.err.find("Error"), std::string::npos);
    }
}

TEST(CommandLineTest, ManyThreadsAtOnceGiveTheSameResults) {
    const std::vector<std::string> args = nanoArgs({"-b", "-k"}, "dwarf.red", "imp.red");
    const std::string expected = readFile(kFixtures + "dwarf_imp_koth.out");
    std::vector<std::string> outputs(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < outputs.size(); ++t) {
        // Workers make no gtest checks; each leaves its verdict in its own slot, and the main
        // thread compares after the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 20; ++i) {
                CommandRun r = run(args);
                if (r.out != expected) {
                    // Keeps the first differing output and stops, so that a later good run cannot
                    // hide it and the failure message shows what was printed.
                    outputs[t] = r.out;
                    return;
                }
            }
            outputs[t] = expected;
        });
    }
    for (auto& th : threads) th.join();
    for (const auto& o : outputs) EXPECT_EQ(o, expected);
}

}  // namespace
}  // namespace mars
