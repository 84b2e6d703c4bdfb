// The process runner: posix_spawnp with a pipe on standard output, a poll on the pipe and on a
// pidfd of the child bounded by the time limit, then waitpid. Pipe ends are close-on-exec so that
// children started at the same time never inherit each other's pipes.
#include "platform/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

#include "platform/child_groups.h"

extern char** environ;

namespace tessaro {

namespace {

using Clock = std::chrono::steady_clock;

// Longest first line kept; anything beyond is not read (the simulator's result is a few bytes).
constexpr std::size_t kMaxLineLength = 65536;

// Milliseconds left until the deadline, for poll: never negative, at most a day per call.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    return left > 86400000 ? 86400000 : static_cast<int>(left);
}

// Waits until fd is readable (or hung up). False when the deadline passed first.
bool waitReadable(int fd, Clock::time_point deadline) {
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = ::poll(&entry, 1, millisecondsLeft(deadline));
        if (ready > 0) return true;
        if (ready == 0) return false;
        if (errno != EINTR) return true;  // let the read or wait that follows report the state
    }
}

// Reads up to the first line end. False when the deadline passed before the line (or the end
// of the output) arrived.
bool readFirstLine(int fd, Clock::time_point deadline, std::string& line) {
    char buffer[4096];
    while (line.size() < kMaxLineLength) {
        if (!waitReadable(fd, deadline)) return false;
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (count <= 0) break;
        line.append(buffer, static_cast<std::size_t>(count));
        const std::size_t end = line.find('\n');
        if (end != std::string::npos) {
            line.resize(end);
            break;
        }
    }
    if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

// Waits until the child has ended, without reaping it. False when the deadline passed first.
bool waitForExit(pid_t child, Clock::time_point deadline) {
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    if (pidfd >= 0) {
        const bool ended = waitReadable(pidfd, deadline);
        ::close(pidfd);
        return ended;
    }
    // No pidfd (an old kernel): look every millisecond.
    for (;;) {
        siginfo_t info{};
        if (::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == child)
            return true;
        if (errno == ECHILD) return true;
        if (Clock::now() >= deadline) return false;
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
}

int reap(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

}  // namespace

ProcessRun runProcess(const std::vector<std::string>& arguments, const std::string& workDir,
                      std::chrono::milliseconds timeLimit) {
    ProcessRun run;
    if (arguments.empty() || arguments[0].empty()) {
        run.startError = ENOENT;
        return run;
    }
    const Clock::time_point deadline = Clock::now() + timeLimit;
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    if (!workDir.empty() && workDir != ".") posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    posix_spawnattr_setpgroup(&attributes, 0);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // A stop signal handled on this thread between the start and the listing of the child
    // would miss it; it waits until the child is listed.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    sigset_t previousMask;
    ::pthread_sigmask(SIG_BLOCK, &stopSignals, &previousMask);
    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    const bool listed = started == 0 && registerChildGroup(child);
    ::pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(pipeEnds[1]);

    if (started != 0) {
        ::close(pipeEnds[0]);
        run.startError = started;
        return run;
    }
    bool inTime = readFirstLine(pipeEnds[0], deadline, run.firstLine);
    ::close(pipeEnds[0]);
    if (inTime) inTime = waitForExit(child, deadline);
    if (!inTime) ::kill(-child, SIGKILL);
    if (listed) unregisterChildGroup(child);
    run.exitStatus = reap(child);
    if (inTime) {
        run.outcome = ProcessRun::Outcome::Finished;
    } else {
        run.outcome = ProcessRun::Outcome::TimedOut;
        run.firstLine.clear();
    }
    return run;
}

std::string runProcessFirstLine(const std::vector<std::string>& arguments, const std::string& workDir,
                                std::chrono::milliseconds timeLimit) {
    return runProcess(arguments, workDir, timeLimit).firstLine;
}

}  // namespace tessaro
