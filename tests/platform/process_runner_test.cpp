// Tests of the process runner's time limit, output and listing of running children: a program
// that hangs before or after its first line is ended with its whole process group when the limit
// passes, standard error is kept, later output is drained, the start-up test of a program, and a
// running child's group can be ended from outside.
#include "platform/process_runner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>

#include "platform/child_groups.h"
#include "support/process_state.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

using namespace std::chrono_literals;

void writeScript(const TempDir& dir, const std::string& name, const std::string& body) {
    std::ofstream(dir.file(name), std::ios::binary) << "#!/bin/sh\n" << body;
    ::chmod(dir.file(name).c_str(), 0755);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::string text;
    std::getline(in, text);
    return text;
}

// Each stand-in starts a sleep in its own process group and notes its pid: the limit must end
// the whole group, not only the program that was started.
TEST(ProcessTimeLimit, AHangingProgramIsEndedWithItsGroupAndPrintsNothing) {
    const struct {
        const char* name;
        const char* body;
    } cases[] = {
        {"silent before its line", "sleep 30 & echo $! > sleeper.pid\nwait\necho '9 1'\n"},
        {"hangs after its line", "sleep 30 & echo $! > sleeper.pid\necho '9 1'\nwait\n"},
        {"closes its output and hangs", "sleep 30 & echo $! > sleeper.pid\nexec >/dev/null\nwait\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        writeScript(dir, "hangmars", c.body);
        const ProcessRun run = runProcess({"./hangmars"}, dir.str(), 300ms);
        EXPECT_EQ(run.outcome, ProcessRun::Outcome::TimedOut) << c.name;
        EXPECT_EQ(run.firstLine, "") << c.name;
        EXPECT_TRUE(WIFSIGNALED(run.exitStatus) && WTERMSIG(run.exitStatus) == SIGKILL) << c.name;
        const std::string sleeper = readFile(dir.file("sleeper.pid"));
        ASSERT_FALSE(sleeper.empty()) << c.name;
        EXPECT_TRUE(testsupport::processEndsSoon(std::stoi(sleeper))) << c.name << ": the sleep outlived the limit";
        EXPECT_EQ(runProcess({"./hangmars"}, dir.str(), 200ms).firstLine, "") << c.name;
    }
}

TEST(ProcessTimeLimit, AProgramWithinTheLimitFinishesAndOneMissingIsNotStarted) {
    TempDir dir;
    writeScript(dir, "quickmars", "sleep 0.05\necho '37 5'\nexit 3\n");
    const ProcessRun run = runProcess({"./quickmars"}, dir.str(), 20s);
    EXPECT_EQ(run.outcome, ProcessRun::Outcome::Finished);
    EXPECT_EQ(run.firstLine, "37 5");
    EXPECT_TRUE(WIFEXITED(run.exitStatus) && WEXITSTATUS(run.exitStatus) == 3);

    const ProcessRun missing = runProcess({"./no-such-mars"}, dir.str(), 20s);
    EXPECT_EQ(missing.outcome, ProcessRun::Outcome::NotStarted);
    EXPECT_EQ(missing.startError, ENOENT);
    EXPECT_EQ(runProcess({}, dir.str()).outcome, ProcessRun::Outcome::NotStarted);
}

// Standard error is kept for the failure report, not passed on; a second output line printed
// after a pause does not end the program by a broken pipe.
TEST(ProcessOutput, ErrorOutputIsKeptAndLaterLinesAreDrained) {
    TempDir dir;
    writeScript(dir, "chattymars", "echo 'cannot open bot3.red' >&2\necho '3 4'\nsleep 0.1\necho second\n");
    const ProcessRun run = runProcess({"./chattymars"}, dir.str(), 20s);
    EXPECT_EQ(run.outcome, ProcessRun::Outcome::Finished);
    EXPECT_EQ(run.firstLine, "3 4");
    EXPECT_EQ(run.errorOutput, "cannot open bot3.red\n");
    EXPECT_TRUE(WIFEXITED(run.exitStatus) && WEXITSTATUS(run.exitStatus) == 0) << run.exitStatus;

    writeScript(dir, "noisymars", "head -c 100000 /dev/zero | tr '\\0' x >&2\necho '1 2'\n");
    const ProcessRun noisy = runProcess({"./noisymars"}, dir.str(), 20s);
    EXPECT_EQ(noisy.firstLine, "1 2");
    EXPECT_EQ(noisy.errorOutput, std::string(errorOutputLimit, 'x'));
}

TEST(ProcessOutput, ProgramsThatCanBeStarted) {
    TempDir dir;
    writeScript(dir, "fakemars", "echo 0 0\n");
    std::ofstream(dir.file("plainmars"), std::ios::binary) << "#!/bin/sh\n";
    std::filesystem::create_directory(dir.file("dirmars"));
    ::chmod(dir.file("dirmars").c_str(), 0755);
    const struct {
        const char* program;
        bool startable;
    } cases[] = {
        {"./fakemars", true},   {"fakemars", false},  // a bare name is sought on PATH only
        {"./plainmars", false}, {"./dirmars", false}, {"./missingmars", false},
        {"sh", true},           {"no-such-program-tessaro", false}, {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(programCanBeStarted(c.program, dir.str()), c.startable) << c.program;
    EXPECT_TRUE(programCanBeStarted(dir.file("fakemars"), "/"));
}

// While a child runs its group is listed, so that a second stop signal can end it.
TEST(ProcessTimeLimit, ARunningChildIsListedForTheStopSignals) {
    TempDir dir;
    writeScript(dir, "slowmars", "touch started\nexec sleep 30\n");
    std::future<ProcessRun> pending = std::async(std::launch::async, [&dir] {
        return runProcess({"./slowmars"}, dir.str(), std::chrono::minutes(5));
    });
    for (int i = 0; i < 500 && !std::ifstream(dir.file("started")); ++i) std::this_thread::sleep_for(10ms);
    // The child may have started before the runner listed it (a loaded machine can hold the
    // runner up between the two): the groups are ended again until the child is gone, for at most
    // 20 s, well short of the child's own 30 s.
    std::future_status status = std::future_status::timeout;
    for (int i = 0; i < 400 && status != std::future_status::ready; ++i) {
        killChildGroups();
        status = pending.wait_for(50ms);
    }
    ASSERT_EQ(status, std::future_status::ready) << "the listed child was not ended";
    const ProcessRun run = pending.get();
    EXPECT_EQ(run.outcome, ProcessRun::Outcome::Finished);
    EXPECT_TRUE(WIFSIGNALED(run.exitStatus) && WTERMSIG(run.exitStatus) == SIGKILL);
}

}  // namespace
}  // namespace tessaro
