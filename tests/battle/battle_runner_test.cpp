// Tests of the process runner (argument vector, PATH lookup, process group, first line) and of
// running many commands side by side.
#include "battle/battle_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "battle/battle.h"
#include "hill/working_directory.h"

namespace tessaro {
namespace {

using testing::WorkingDirectory;
using testing::writeFile;

// Runs real child processes, mostly small shell scripts that stand in for a simulator, and checks
// the first line the runner hands back. Scripts are written under relative names and started as
// ./name, so a test must create its WorkingDirectory before it writes one. Other tests use the
// system's printf to cover the PATH lookup and parallel runs. The rest covers how children are
// ended, grouped and placed.
void writeScript(const std::string& name, const std::string& body) {
    writeFile(name, "#!/bin/sh\n" + body);
    chmod(name.c_str(), 0755);
}

TEST(ProcessRunner, ArgumentsArriveWholeAndUninterpreted) {
    WorkingDirectory dir;
    // A bar after every argument makes the boundaries visible, so the empty last argument shows up
    // as a second bar at the end.
    writeScript("fakemars", "printf '%s|' \"$@\"; printf '\\nsecond line\\n'\n");
    const std::vector<std::string> args = {"./fakemars", "-r", "5", "a b.red", "it's \"q\";$(id) `x` *.red", ""};
    ProcessRunner runner;
    EXPECT_EQ(runner.run(args).firstLine, "-r|5|a b.red|it's \"q\";$(id) `x` *.red||");
}

TEST(ProcessRunner, ProgramIsLookedUpOnPath) {
    ProcessRunner runner;
    // printf itself expands the escapes, so the child prints a CRLF that must be gone from the
    // returned line.
    EXPECT_EQ(runner.run({"printf", "%s %s\\r\\nrest", "37", "5"}).firstLine, "37 5");
}

TEST(ProcessRunner, NothingPrintedOrNoProgramGivesAnEmptyLine) {
    WorkingDirectory dir;
    writeScript("silentmars", "exit 3\n");
    ProcessRunner runner;
    EXPECT_EQ(runner.run({"./silentmars"}).firstLine, "");
    EXPECT_EQ(runner.run({"./no-such-mars", "x"}).firstLine, "");
    EXPECT_EQ(runner.run({}).firstLine, "");
}

// The result is read from the first line whatever the exit status; a run fails only when no
// result can be read, or when a signal ended it.
TEST(ProcessRunner, AResultCountsWhateverTheExitStatus) {
    WorkingDirectory dir;
    const struct {
        const char* script;
        const char* firstLine;
        const char* failure;
    } cases[] = {
        {"echo '37 5'\n", "37 5", ""},
        {"echo '37 5'\nexit 1\n", "37 5", ""},
        {"echo '0 0'\necho 'cannot write scores' >&2\nexit 3\n", "0 0", ""},
        {"echo 'Error: no warriors'\nexit 1\n", "Error: no warriors", "exited with status 1"},
        {"echo 'bad option' >&2\nexit 2\n", "", "exited with status 2: bad option"},
        {"echo '37 5'\nkill -9 $$\n", "37 5", "ended by signal 9"},
    };
    ProcessRunner runner;
    for (const auto& c : cases) {
        writeScript("statusmars", c.script);
        const RunOutput output = runner.run({"./statusmars"});
        EXPECT_EQ(output.firstLine, c.firstLine) << c.script;
        EXPECT_EQ(runFailure(output), c.failure) << c.script;
    }
}

// No child outlives a run: one that keeps printing after its first line, one that prints nothing
// and one that cannot be started are all gone (and reaped) when the runner returns.
TEST(ProcessRunner, EveryChildIsWaitedFor) {
    WorkingDirectory dir;
    // yes never stops by itself, so the run can return only if the runner does not wait for the
    // output to end.
    writeScript("floodmars", "echo '3 4'\nexec yes\n");
    writeScript("silentmars", "sleep 0.1\n");
    ProcessRunner runner;
    EXPECT_EQ(runner.run({"./floodmars"}).firstLine, "3 4");
    EXPECT_EQ(runner.run({"./silentmars"}).firstLine, "");
    EXPECT_EQ(runner.run({"./no-such-mars"}).firstLine, "");
    errno = 0;
    // With WNOHANG, 0 would mean a child still running and a positive value one not yet reaped.
    // Only -1 with ECHILD proves that no child is left.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(ProcessRunner, ChildRunsInItsOwnProcessGroupWithoutOurInput) {
    WorkingDirectory dir;
    // Fields 1 and 5 of the stat line are the process id and its group, equal when the child leads
    // its own group. Empty brackets show that read met the end of its input at once.
    writeScript("groupmars", "read -r line; echo \"$(cut -d' ' -f1,5 /proc/$$/stat) [$line]\"\n");
    ProcessRunner runner;
    const std::string line = runner.run({"./groupmars"}).firstLine;
    const std::size_t blank = line.find(' ');
    ASSERT_NE(blank, std::string::npos) << line;
    const std::string pid = line.substr(0, blank);
    const std::string rest = line.substr(blank + 1);
    EXPECT_EQ(rest, pid + " []");
    EXPECT_NE(pid, std::to_string(getpgrp()));
}

TEST(ProcessRunner, ChildStartsInTheWorkingDirectory) {
    WorkingDirectory dir;
    std::filesystem::create_directory("run");
    writeScript("run/pwdmars", "pwd\n");
    // The program path is resolved from the runner's directory as well, since pwdmars exists only
    // inside run.
    ProcessRunner runner("run");
    EXPECT_EQ(runner.run({"./pwdmars"}).firstLine, (dir.path() / "run").string());
}

TEST(ProcessRunner, ManyAtOnceKeepTheirOrder) {
    ProcessRunner runner;
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < 24; ++i) commands.push_back({"printf", "%s 0\\n", std::to_string(i)});
    const std::vector<RunOutput> outputs = runOutputs(runner, commands, 6);
    ASSERT_EQ(outputs.size(), 24u);
    // Each child prints its own index, so a result stored in order of completion would show up
    // here.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(outputs[i].firstLine, std::to_string(i) + " 0");
}

// A simulator that hangs is ended at the runner's time limit; the fight counts as lost.
TEST(ProcessRunner, ARunPastTheTimeLimitCountsAsAllRoundsLost) {
    WorkingDirectory dir;
    writeScript("hangmars", "sleep 30\necho '9 1'\n");
    // The limit of 200 ms ends the script long before its 30 seconds pass, so 9 1 is never printed
    // and all 10 rounds count as losses.
    ProcessRunner runner(".", std::chrono::milliseconds(200));
    const BattleCommand command{"./hangmars -r 10", 10};
    EXPECT_EQ(runBattle(runner, command, 80, 40, "a.red", "b.red"), (BattleResult{0, 0, 10}));
}

TEST(RunnerChoice, WidthFromTheThreadsSetting) {
    EXPECT_EQ(parallelWidth(1), 1);
    EXPECT_EQ(parallelWidth(8), 8);
    // Zero and negative settings both choose an automatic width, which must be at least 1 for any
    // command to run.
    EXPECT_GE(parallelWidth(0), 1);
    EXPECT_EQ(parallelWidth(-2), parallelWidth(0));
}

}  // namespace
}  // namespace tessaro
