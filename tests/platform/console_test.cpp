// Tests of the consoles: scripted keys and lines, pipe input as keys, terminal mode on a
// pseudo-terminal and its restore on every exit path, the stop signals acting as q, and a
// second stop signal ending the run at once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/child_groups.h"
#include "platform/scripted_console.h"
#include "platform/signals.h"
#include "platform/terminal_console.h"
#include "support/process_state.h"

namespace tessaro {
namespace {

struct Pipe {
    int readEnd = -1;
    int writeEnd = -1;
    Pipe() {
        int fds[2];
        if (::pipe(fds) == 0) {
            readEnd = fds[0];
            writeEnd = fds[1];
        }
    }
    ~Pipe() {
        closeWriter();
        if (readEnd >= 0) ::close(readEnd);
    }
    void send(const std::string& bytes) const {
        ASSERT_EQ(::write(writeEnd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    void closeWriter() {
        if (writeEnd >= 0) ::close(writeEnd);
        writeEnd = -1;
    }
};

// A pseudo-terminal pair; skipped tests when the system offers none.
struct PseudoTerminal {
    int master = -1;
    int slave = -1;
    PseudoTerminal() {
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
        const char* name = ::ptsname(master);
        if (name != nullptr) slave = ::open(name, O_RDWR | O_NOCTTY);
    }
    ~PseudoTerminal() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    bool ok() const { return slave >= 0; }
    tcflag_t localFlags() const {
        termios mode{};
        ::tcgetattr(slave, &mode);
        return mode.c_lflag;
    }
};

TEST(ScriptedConsole, TakesKeysInOrderAndCapturesLines) {
    ScriptedConsole console("xq");
    console.writeLine("Evolution has started.");
    EXPECT_EQ(console.pollKey(), 'x');
    console.waitKey();  // takes the q
    EXPECT_EQ(console.pollKey(), std::nullopt);
    console.waitKey();  // nothing left: returns anyway
    console.addKeys("a");
    EXPECT_EQ(console.pollKey(), 'a');
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Evolution has started."});
    EXPECT_EQ(console.pollCount(), 3);
    EXPECT_EQ(console.waitCount(), 2);
    EXPECT_EQ(console.keysLeft(), 0u);
}

TEST(TerminalConsole, WritesLinesWithALineEnd) {
    Pipe keys;
    Pipe out;
    TerminalConsole console(keys.readEnd, out.writeEnd);
    EXPECT_FALSE(console.changedTerminalMode());
    console.writeLine("Evolution is stopped");
    console.writeLine("");
    char buffer[64] = {};
    const ssize_t n = ::read(out.readEnd, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n > 0 ? n : 0), "Evolution is stopped\n\n");
}

TEST(TerminalConsole, PipeBytesAreKeysAndAnEmptyPipeGivesNoKey) {
    Pipe keys;
    TerminalConsole console(keys.readEnd, STDOUT_FILENO);
    EXPECT_EQ(console.pollKey(), std::nullopt);  // writer still open, nothing sent: no wait
    keys.send("aQq");
    EXPECT_EQ(console.pollKey(), 'a');
    EXPECT_EQ(console.pollKey(), 'Q');
    EXPECT_EQ(console.pollKey(), 'q');
    EXPECT_EQ(console.pollKey(), std::nullopt);
}

TEST(TerminalConsole, WaitTakesOneKeyAndReturnsAtEndOfInput) {
    Pipe keys;
    TerminalConsole console(keys.readEnd, STDOUT_FILENO);
    keys.send("xy");
    console.waitKey();
    EXPECT_EQ(console.pollKey(), 'y');
    keys.closeWriter();
    console.waitKey();  // end of input: must return
    console.waitKey();
    EXPECT_EQ(console.pollKey(), std::nullopt);
}

TEST(TerminalConsole, WaitBlocksUntilAKeyArrives) {
    Pipe keys;
    TerminalConsole console(keys.readEnd, STDOUT_FILENO);
    std::thread typist([&keys] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        keys.send("kz");
    });
    console.waitKey();
    typist.join();
    EXPECT_EQ(console.pollKey(), 'z');  // the wait took exactly the first key
}

TEST(TerminalConsole, TerminalGetsKeyModeAndIsRestored) {
    PseudoTerminal tty;
    if (!tty.ok()) GTEST_SKIP() << "no pseudo-terminal available";
    const tcflag_t before = tty.localFlags();
    ASSERT_TRUE(before & ICANON);
    ASSERT_TRUE(before & ECHO);
    {
        TerminalConsole console(tty.slave, STDOUT_FILENO);
        EXPECT_TRUE(console.changedTerminalMode());
        const tcflag_t during = tty.localFlags();
        EXPECT_FALSE(during & ICANON);
        EXPECT_FALSE(during & ECHO);
        EXPECT_TRUE(during & ISIG);  // Ctrl-C still raises SIGINT
        EXPECT_EQ(console.pollKey(), std::nullopt);
        ASSERT_EQ(::write(tty.master, "k", 1), 1);  // no line end needed
        console.waitKey();
        ASSERT_EQ(::write(tty.master, "q", 1), 1);
        std::optional<char> key;
        while (!(key = console.pollKey())) {
            std::this_thread::yield();
        }
        EXPECT_EQ(key, 'q');
    }
    EXPECT_EQ(tty.localFlags(), before);
}

// Runs body in a child process holding a console on the terminal; returns the child's status.
template <typename Body>
int inChildWithConsole(int terminal, Body body) {
    const pid_t child = ::fork();
    if (child == 0) {
        TerminalConsole* console = new TerminalConsole(terminal, STDOUT_FILENO);
        body(*console);
        ::_exit(99);  // body was expected to end the process
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

TEST(TerminalConsole, TerminalIsRestoredOnExitAndOnFatalSignals) {
    PseudoTerminal tty;
    if (!tty.ok()) GTEST_SKIP() << "no pseudo-terminal available";
    const tcflag_t before = tty.localFlags();

    int status = inChildWithConsole(tty.slave, [](TerminalConsole&) { std::exit(3); });
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
    EXPECT_EQ(tty.localFlags(), before) << "after exit()";

    for (int signal : {SIGQUIT, SIGABRT, SIGSEGV}) {
        status = inChildWithConsole(tty.slave, [signal](TerminalConsole&) { ::raise(signal); });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
        EXPECT_EQ(tty.localFlags(), before) << "after signal " << signal;
    }
}

TEST(TerminalConsole, SuspendRestoresTheTerminalAndContinueResumesKeyMode) {
    PseudoTerminal tty;
    if (!tty.ok()) GTEST_SKIP() << "no pseudo-terminal available";
    const tcflag_t before = tty.localFlags();
    const pid_t child = ::fork();
    if (child == 0) {
        // A group of its own whose parent is in another group of the session is not
        // orphaned, so the kernel honours the stop instead of discarding it.
        ::setpgid(0, 0);
        TerminalConsole console(tty.slave, STDOUT_FILENO);
        ::raise(SIGTSTP);  // stops until the parent continues it
        std::exit(tty.localFlags() & ECHO ? 1 : 0);  // exit() restores the terminal again
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    EXPECT_EQ(tty.localFlags(), before) << "while suspended";
    ::kill(child, SIGCONT);
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "key mode resumed after continue";
    EXPECT_EQ(tty.localFlags(), before) << "after exit";
}

TEST(StopSignals, InterruptTerminateAndHangUpAnswerTheNextPollWithQ) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        EXPECT_EXIT(
            {
                Pipe keys;
                TerminalConsole console(keys.readEnd, STDOUT_FILENO);
                keys.send("a");
                bool ok = !stopSignalReceived();
                ::raise(signal);  // a closed terminal (SIGHUP) stops the run like q too
                ok = ok && console.pollKey() == 'q';
                ok = ok && console.pollKey() == 'a';  // the pending key still comes afterwards
                ok = ok && console.pollKey() == std::nullopt;
                ::raise(SIGPIPE);  // ignored: a closed console pipe does not end the run
                ok = ok && console.pollKey() == std::nullopt;
                console.waitKey();  // input still open and empty, but a stop signal came: no wait
                std::exit(ok && stopSignalReceived() ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << "signal " << signal;
    }
}

// A child that leads a process group of its own, as a simulator does, listed for the stop signals.
pid_t startListedSleeper() {
    const pid_t sleeper = ::fork();
    if (sleeper == 0) {
        ::setpgid(0, 0);
        ::execlp("sleep", "sleep", "30", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::setpgid(sleeper, sleeper);
    registerChildGroup(sleeper);
    return sleeper;
}

// The second stop signal, of any kind, ends the process by that signal at once, ends the listed
// simulator groups and restores the terminal; a hang-up repeated (kernel and shell) counts as one.
TEST(StopSignals, ASecondSignalEndsTheRunAtOnceWithItsSimulators) {
    PseudoTerminal tty;
    const struct {
        int first;
        int second;
        bool endsAtOnce;
    } cases[] = {{SIGINT, SIGINT, true}, {SIGTERM, SIGINT, true}, {SIGHUP, SIGTERM, true}, {SIGHUP, SIGHUP, false}};
    for (const auto& c : cases) {
        Pipe report;
        const tcflag_t before = tty.ok() ? tty.localFlags() : 0;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Pipe keys;
            TerminalConsole console(tty.ok() ? tty.slave : keys.readEnd, STDOUT_FILENO);
            const pid_t sleeper = startListedSleeper();
            ::write(report.writeEnd, &sleeper, sizeof sleeper);
            ::raise(c.first);
            ::raise(c.second);
            ::_exit(console.pollKey() == 'q' ? 0 : 1);
        }
        pid_t sleeper = 0;
        ASSERT_EQ(::read(report.readEnd, &sleeper, sizeof sleeper), static_cast<ssize_t>(sizeof sleeper));
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.endsAtOnce) {
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.second) << c.first << " " << c.second;
            EXPECT_TRUE(testsupport::processEndsSoon(sleeper)) << "the simulator's group outlived the run";
            if (tty.ok()) {
                EXPECT_EQ(tty.localFlags(), before) << "terminal left in key mode";
            }
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            EXPECT_FALSE(testsupport::processEnded(sleeper));
        }
        ::kill(-sleeper, SIGKILL);
    }
}

TEST(StopSignals, ASignalEndsAWaitInProgress) {
    EXPECT_EXIT(
        {
            Pipe keys;
            TerminalConsole console(keys.readEnd, STDOUT_FILENO);
            const pid_t self = ::getpid();
            std::thread sender([self] {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ::kill(self, SIGTERM);
            });
            console.waitKey();
            sender.join();
            std::exit(stopSignalReceived() && takeStopRequest() && !takeStopRequest() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace tessaro
