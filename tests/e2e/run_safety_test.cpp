// End-to-end: one evolver per working directory (a second one refuses, a killed one leaves no
// stale lock), a second stop signal ending the run at once with its simulator processes, the
// console lines of failing simulator runs, a simulator that always fails stopping the run, and a
// failed write stopping the run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "e2e_directory.h"
#include "support/process_state.h"

namespace tessaro::e2e {
namespace {

using namespace std::chrono_literals;

const std::string kTessaro = TESSARO_BIN_DIR "/tessaro";

// Notes its pid, and sleeps while the file "slow" exists; then prints a lost fight.
const char* kSlowStandIn =
    "echo $$ >> sims.pid\n"
    "echo start >> calls.log\n"
    "if [ -f slow ]; then sleep 30; fi\n"
    "echo '0 0'\n";

std::string settingsWith(const std::string& mars) {
    return "name       :Evo\r\nauthor     :T\r\nhillsize   :3\r\nevo rounds :10\r\nhill rounds:10\r\n"
           "threads    :1\r\nmars       :" +
           mars +
           "\r\ncoresize   :80\r\nmax. cycle :800\r\nmax. proc  :80\r\nmax. len   :5\r\nmin. dist  :5\r\n"
           "evo len    :5\r\nhint mode  :0\r\nMutation   :0\r\n";
}

void writeRun(const E2eDirectory& dir) {
    dir.writeScript("slowmars", kSlowStandIn);
    dir.write("slow", "");
    dir.write("files/bot.red", ";redcode\r\n;name Bot\r\n;author A\r\nmov.i $0, $1\r\nend\r\n");
    dir.write("Tessaro.ini", settingsWith("./slowmars"));
}

// Starts tessaro in the directory in a process group of its own, without keys.
pid_t startEvolver(const E2eDirectory& dir) { return dir.start(kTessaro, "first.out"); }

bool waitForFightStart(const E2eDirectory& dir) {
    for (int i = 0; i < 800 && dir.read("calls.log").empty(); ++i) std::this_thread::sleep_for(10ms);
    return !dir.read("calls.log").empty();
}

std::vector<pid_t> simulatorPids(const E2eDirectory& dir) {
    std::istringstream in(dir.read("sims.pid"));
    std::vector<pid_t> pids;
    for (pid_t pid; in >> pid;) pids.push_back(pid);
    return pids;
}

void killSimulators(const E2eDirectory& dir) {
    for (pid_t pid : simulatorPids(dir)) kill(-pid, SIGKILL);
}

TEST(RunSafety, ASecondEvolverInTheSameDirectoryRefusesAndAKilledOneLeavesNoLock) {
    E2eDirectory dir;
    writeRun(dir);
    const pid_t first = startEvolver(dir);
    ASSERT_TRUE(waitForFightStart(dir));

    const ProgramRun second = dir.run(kTessaro, "q");
    EXPECT_NE(second.status, 0);
    EXPECT_EQ(second.out,
              "Another tessaro is already running in this directory (it holds tessaro.lock); only one may run in a "
              "directory\n");
    EXPECT_EQ(dir.read("age.ini"), " 1\r\n") << "the second evolver touched the run";
    EXPECT_EQ(simulatorPids(dir).size(), 1u);

    // A killed evolver's lock goes with it: the next start runs.
    ASSERT_EQ(kill(first, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    killSimulators(dir);
    std::filesystem::remove(dir / "slow");
    const ProgramRun third = dir.run(kTessaro, "q");
    EXPECT_EQ(third.status, 0) << third.out;
    EXPECT_EQ(splitLines(third.out).back(), "Press any key to exit");
    EXPECT_EQ(dir.read("age.ini"), " 2\r\n");
}

TEST(RunSafety, ASecondStopSignalEndsTheRunAtOnceWithItsSimulator) {
    E2eDirectory dir;
    writeRun(dir);
    const pid_t evolver = startEvolver(dir);
    ASSERT_TRUE(waitForFightStart(dir));
    const std::string hillList = dir.read("warrior.ini");

    ASSERT_EQ(kill(evolver, SIGINT), 0);
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(kill(evolver, SIGTERM), 0);
    int status = 0;
    pid_t ended = 0;
    for (int i = 0; i < 500 && (ended = waitpid(evolver, &status, WNOHANG)) == 0; ++i) std::this_thread::sleep_for(10ms);
    if (ended == 0) {
        kill(evolver, SIGKILL);
        waitpid(evolver, &status, 0);
        killSimulators(dir);
        FAIL() << "the run went on after the second signal";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    const std::vector<pid_t> simulators = simulatorPids(dir);
    ASSERT_EQ(simulators.size(), 1u);
    EXPECT_TRUE(testsupport::processEndsSoon(simulators[0])) << "the simulator outlived the run";
    killSimulators(dir);

    // The hill on disk is the one the run started with.
    EXPECT_EQ(dir.read("warrior.ini"), hillList);
    for (const std::string& name : splitLines(hillList)) {
        const std::string file = name.substr(0, name.find('\r'));
        EXPECT_TRUE(dir.exists(file)) << file;
    }
    EXPECT_EQ(dir.read("age.ini"), " 1\r\n");
}

// A simulator that fails at every fight: the first failure of the hill cycle is printed with its
// command line, the others counted in one line when the hill cycle ends (here at the stop key).
TEST(RunSafety, AFailingSimulatorIsReportedOncePerHillCycle) {
    E2eDirectory dir;
    dir.writeScript("failmars", "echo 'Error: cannot read the warriors' >&2\nexit 2\n");
    dir.write("files/bot.red", ";redcode\r\n;name Bot\r\n;author A\r\nmov.i $0, $1\r\nend\r\n");
    dir.write("Tessaro.ini", settingsWith("./failmars"));
    const ProgramRun run = dir.run(kTessaro, "xxq");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_TRUE(std::regex_match(lines[2], std::regex("Simulator run failed \\(exited with status 2: Error: cannot read "
                                                      "the warriors\\): \\./failmars -s 80 -c 800 -l 5 -d 5 -b -k -r "
                                                      "10 -p 80 -F [0-9]+ tmp\\.red bot1\\.red")))
        << lines[2];
    EXPECT_EQ(lines[3], "(2 more simulator runs failed in this hill cycle)");
    EXPECT_EQ(lines[4], "Evolution is stopped");
}

// A simulator that fails at every fight stops the run at the hundredth failure, long before the q
// after 150 keys: the count and the first reason, no key wait, status 1, the hill list untouched.
TEST(RunSafety, ASimulatorThatAlwaysFailsStopsTheRunWithStatusOne) {
    E2eDirectory dir;
    dir.writeScript("failmars", "echo 'Error: cannot read the warriors' >&2\nexit 2\n");
    dir.write("files/bot.red", ";redcode\r\n;name Bot\r\n;author A\r\nmov.i $0, $1\r\nend\r\n");
    dir.write("Tessaro.ini", settingsWith("./failmars"));
    const ProgramRun run = dir.run(kTessaro, std::string(150, 'x') + "q");
    EXPECT_EQ(run.status, 1) << run.out;
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[3], "(99 more simulator runs failed in this hill cycle)");
    EXPECT_EQ(lines[4], "All 100 simulator runs since the start have failed, the first with: exited with status 2: "
                        "Error: cannot read the warriors; the run stops (check the setting 'mars       :', the "
                        "simulator settings and the hill's files)");
    EXPECT_EQ(lines[5], "Evolution is stopped");
    EXPECT_EQ(dir.read("warrior.ini"), "bot1.red\r\nbot2.red\r\nbot3.red\r\n");
    EXPECT_FALSE(dir.exists("evo.ini"));
    EXPECT_FALSE(dir.exists("index.htm"));
}

// Our own simulator in-process with a hill file gone: one line names the file, standard error stays empty.
TEST(RunSafety, AMissingHillFileIsNamedOnceWithTheEmbeddedSimulator) {
    E2eDirectory dir;
    dir.write("Tessaro.ini", settingsWith("tessaro-mars"));
    dir.write("warrior.ini", "gone.red\r\nb.red\r\nc.red\r\n");
    for (const char* name : {"b.red", "c.red"}) {
        dir.write(name, ";redcode\r\n;name B\r\n;author A\r\n;assert 1\r\nmov.i $0, $1\r\nend\r\n");
    }
    const ProgramRun run = dir.run(kTessaro, "xxxq");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_GE(lines.size(), 7u) << run.out;
    EXPECT_TRUE(std::regex_match(lines[4], std::regex("Simulator run failed \\(tessaro-mars refused the run with status 3: "
                                                      "Error: Unable to open file 'gone\\.red'\\): tessaro-mars .* "
                                                      "tmp\\.red gone\\.red")))
        << run.out;
    EXPECT_EQ(lines[5], "(3 more simulator runs failed in this hill cycle)");
}

// A write that fails (here the candidate, larger than the file size limit, as on a full disk) is
// reported in one line and stops the run with a non-zero status; the hill on disk is untouched.
TEST(RunSafety, AFailedWriteIsReportedAndStopsTheRun) {
    E2eDirectory dir;
    dir.write("Tessaro.ini", settingsWith("tessaro-mars"));
    dir.write("files/bot.red", ";redcode\r\n;name Bot\r\n;author A\r\n;assert 1\r\nmov.i $0, $1\r\nend\r\n");
    int console[2];
    ASSERT_EQ(pipe(console), 0);  // the console is a pipe: a file would be limited too
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (chdir(dir.path().c_str()) != 0) _exit(120);
        const rlimit limit{120, 120};  // bytes per file: the state files fit, a candidate does not
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);
        const int in = open("/dev/null", O_RDONLY);
        dup2(in, 0);
        dup2(console[1], 1);
        close(console[0]);
        execl(kTessaro.c_str(), "tessaro", static_cast<char*>(nullptr));
        _exit(121);
    }
    close(console[1]);
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = read(console[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    close(console[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::vector<std::string> lines = splitLines(out);
    ASSERT_EQ(lines.size(), 5u) << out;
    EXPECT_EQ(lines[2], "Cannot write tmp.red: File too large; the run stops");
    EXPECT_EQ(lines[3], "Evolution is stopped");
    EXPECT_EQ(dir.read("warrior.ini"), "bot1.red\r\nbot2.red\r\nbot3.red\r\n");
    EXPECT_EQ(dir.read("age.ini"), " 1\r\n");
}

}  // namespace
}  // namespace tessaro::e2e
