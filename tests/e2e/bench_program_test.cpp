// End-to-end: the built tessaro-bench in an example's working directory, as a user runs it, and
// its refusals: a message on standard error, nothing on standard output, a non-zero status.
#include <gtest/gtest.h>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

// One command line that must fail; what only labels the case in failure messages.
struct Refusal {
    const char* what;
    const char* arguments;
    int status;
    // Needs to appear somewhere in standard error, so the program may print more around it.
    const char* message;
};

// The fixture is built anew for each test, so files left by one test cannot affect another.
class BenchProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // Working on a copy keeps the source tree unchanged. The copy is recursive because the
        // bench warriors are in a subdirectory.
        fs::copy(fs::path(TESSARO_SOURCE_DIR) / "examples" / "nano", dir_.path(), fs::copy_options::recursive);
        dir_.write("good.red", ";name Good\nspl.b $0, $0\nmov.i $-1, }-1\n");
        // The second instruction has an unknown opcode, so the file exists but cannot be
        // assembled.
        dir_.write("faulty.red", ";name Faulty\nmov.i $0, $1\nfoo.b $1, $2\n");
        fs::create_directories(dir_.path() / "empty");
        // Gives a directory that is not empty but holds no warrior file, a different case from the
        // empty one above.
        dir_.write("notes/readme.txt", "no warriors here\n");
    }
    // The program run here by the shell with the arguments as written.
    ProgramRun bench(const std::string& arguments) const {
        // The paths are quoted but the arguments are not, so the shell splits them into words.
        // Both output files land in the example's directory, outside its bench.
        const std::string command = "cd '" + dir_.str() + "' && '" TESSARO_BIN_DIR "/tessaro-bench' " + arguments +
                                    " < /dev/null > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        // -1 stands for a shell that did not exit normally, and no test expects that value. Braces
        // evaluate in order, and both files are read before they are removed below.
        ProgramRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir_.read("out.txt"), dir_.read("err.txt")};
        fs::remove(dir_.path("out.txt"));
        fs::remove(dir_.path("err.txt"));
        return result;
    }
    E2eDirectory dir_;
};

TEST_F(BenchProgram, ScoresAWarriorAgainstTheExamplesBench) {
    const ProgramRun run = bench("bench good.red");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = splitLines(run.out);
    // Guards the indexing below: lines.size() - 2 would wrap around on shorter output.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("good.red against bench: ", 0), 0u) << run.out;
    EXPECT_EQ(lines[lines.size() - 2].rfind("  total ", 0), 0u) << run.out;
    EXPECT_EQ(lines.back().rfind(";benchscore ", 0), 0u) << run.out;
    EXPECT_NE(lines.back().find(" (bench 142 rounds)"), std::string::npos) << run.out;  // the example's hill rounds
    // One row per bench warrior between the heading lines and the total.
    std::size_t benchWarriors = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_.path() / "bench")) {
        const std::string extension = entry.path().extension().string();
        // The comparison adds 1 or 0, so other files in the directory are not counted.
        benchWarriors += extension == ".red" || extension == ".war" || extension == ".rc";
    }
    // The 4 are two heading lines, the total and the ;benchscore line; 12 warriors would give 16
    // lines.
    EXPECT_EQ(lines.size(), benchWarriors + 4);
}

TEST_F(BenchProgram, RefusesWithAMessageAndAStatus) {
    // Status 2 goes with a wrong command line, status 1 with files or directories that cannot be
    // used.
    const Refusal refusals[] = {
        {"no arguments", "", 2, "no bench directory and no warrior given"},
        {"no warrior", "bench", 2, "no warrior given"},
        {"unknown option", "--fast bench good.red", 2, "unknown option --fast"},
        {"settings without a file", "bench good.red --settings", 2, "--settings needs a file name"},
        {"missing settings", "--settings nowhere.ini bench good.red", 1, "cannot read the settings file nowhere.ini"},
        {"missing directory", "nowhere good.red", 1, "no bench directory nowhere"},
        {"empty directory", "empty good.red", 1, "no warriors in empty"},
        {"directory without warriors", "notes good.red", 1, "no warriors in notes"},
        {"missing warrior", "bench good.red gone.red", 1, "no warrior file gone.red"},
        {"warrior that does not assemble", "bench faulty.red", 1, "faulty.red cannot be fought"},
        {"directory as warrior", "bench empty", 1, "empty is a directory"},
    };
    for (const Refusal& refusal : refusals) {
        const ProgramRun run = bench(refusal.arguments);
        // EXPECT and not ASSERT, so one failing case does not hide the ones after it.
        EXPECT_EQ(run.status, refusal.status) << refusal.what;
        EXPECT_NE(run.err.find(refusal.message), std::string::npos) << refusal.what << ": " << run.err;
        EXPECT_EQ(run.out, "") << refusal.what;
    }
    // The assembler's message names the faulty line.
    EXPECT_NE(bench("bench faulty.red").err.find("foo.b"), std::string::npos) << bench("bench faulty.red").err;
    // Usage goes with every command-line error.
    EXPECT_NE(bench("--fast bench good.red").err.find("usage: tessaro-bench"), std::string::npos);
}

// Help that was asked for is a success: it goes to standard output with status 0, while the usage
// after an error goes to standard error.
TEST_F(BenchProgram, HelpPrintsTheUsage) {
    const ProgramRun run = bench("--help");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind("usage: tessaro-bench [--settings FILE] [--all-positions] BENCH_DIR WARRIOR...", 0), 0u);
}

}  // namespace
}  // namespace tessaro::e2e
