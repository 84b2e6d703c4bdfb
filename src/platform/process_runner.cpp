// The process runner: posix_spawnp with pipes on standard output and error, a poll on the pipes
// and on a pidfd of the child bounded by the time limit, then waitpid. Pipe ends are close-on-exec
// so that children started at the same time never inherit each other's pipes.
#include "platform/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "platform/child_groups.h"

extern char** environ;

namespace tessaro {

namespace {

using Clock = std::chrono::steady_clock;

// Longest first line kept; anything beyond is dropped (the simulator's result is a few bytes).
constexpr std::size_t kMaxLineLength = 65536;

// Milliseconds left until the deadline, for poll: never negative, at most a day per call.
int millisecondsLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return 0;
    return left > 86400000 ? 86400000 : static_cast<int>(left);
}

// Output read in all before the pipes are closed on a child that keeps printing.
constexpr std::size_t kMaxDrained = 1 << 20;

// What the child prints, read as it comes: the first line of standard output and the start of
// standard error are kept, the rest is dropped.
class OutputReader {
public:
    OutputReader(int out, int err) : fds_{out, err} {}

    // Reads until both pipes are at their end, the child has ended and its output is drained,
    // or a megabyte went by. pidfd (-1 when there is none) becomes readable when the child ends.
    // False when the deadline passed first.
    bool readAll(int pidfd, Clock::time_point deadline) {
        bool childEnded = false;
        while ((fds_[0] >= 0 || fds_[1] >= 0) && drained_ < kMaxDrained) {
            pollfd entries[3] = {{fds_[0], POLLIN, 0}, {fds_[1], POLLIN, 0}, {childEnded ? -1 : pidfd, POLLIN, 0}};
            const int ready = ::poll(entries, 3, childEnded ? 0 : millisecondsLeft(deadline));
            if (ready < 0) {
                if (errno == EINTR) continue;
                break;
            }
            if (ready == 0) {
                if (childEnded) break;  // ended and nothing more is waiting: a grandchild may hold the pipes
                return false;
            }
            for (int i = 0; i < 2; ++i) {
                if (entries[i].revents != 0) readFrom(i);
            }
            if (entries[2].revents != 0) childEnded = true;
        }
        return true;
    }

    ~OutputReader() { close(); }

    // Closes both pipes: a child still printing then ends by a broken pipe instead of blocking.
    void close() {
        for (int& fd : fds_) {
            if (fd >= 0) ::close(fd);
            fd = -1;
        }
    }

    std::string firstLine() const {
        std::string line = out_.substr(0, out_.find('\n'));
        if (line.size() > kMaxLineLength) line.resize(kMaxLineLength);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line;
    }
    const std::string& errorOutput() const { return err_; }

private:
    void readFrom(int i) {
        char buffer[4096];
        const ssize_t count = ::read(fds_[i], buffer, sizeof buffer);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
        if (count <= 0) {
            ::close(fds_[i]);
            fds_[i] = -1;
            return;
        }
        drained_ += static_cast<std::size_t>(count);
        std::string& kept = i == 0 ? out_ : err_;
        const std::size_t limit = i == 0 ? kMaxLineLength + 1 : errorOutputLimit;
        if (i == 0 && kept.find('\n') != std::string::npos) return;
        kept.append(buffer, std::min(static_cast<std::size_t>(count), limit - std::min(limit, kept.size())));
    }

    int fds_[2];
    std::string out_;
    std::string err_;
    std::size_t drained_ = 0;
};

// Waits until the child has ended, without reaping it. False when the deadline passed first.
bool waitForExit(pid_t child, int pidfd, Clock::time_point deadline) {
    if (pidfd >= 0) {
        for (;;) {
            pollfd entry{pidfd, POLLIN, 0};
            const int ready = ::poll(&entry, 1, millisecondsLeft(deadline));
            if (ready > 0) return true;
            if (ready == 0) return false;
            if (errno != EINTR) break;
        }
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
    int errorEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        run.startError = errno;
        return run;
    }
    if (::pipe2(errorEnds, O_CLOEXEC) != 0) {
        run.startError = errno;
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return run;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errorEnds[1], STDERR_FILENO);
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
    ::close(errorEnds[1]);

    OutputReader output(pipeEnds[0], errorEnds[0]);
    if (started != 0) {
        run.startError = started;
        return run;
    }
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, child, 0));
    bool inTime = output.readAll(pidfd, deadline);
    output.close();
    if (inTime) inTime = waitForExit(child, pidfd, deadline);
    if (pidfd >= 0) ::close(pidfd);
    if (!inTime) ::kill(-child, SIGKILL);
    if (listed) unregisterChildGroup(child);
    run.exitStatus = reap(child);
    run.errorOutput = output.errorOutput();
    if (inTime) {
        run.outcome = ProcessRun::Outcome::Finished;
        run.firstLine = output.firstLine();
    } else {
        run.outcome = ProcessRun::Outcome::TimedOut;
    }
    return run;
}

namespace {

bool isExecutableFile(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// A relative path as the child sees it: inside workDir.
std::string inWorkDir(const std::string& workDir, const std::string& path) {
    if (path.empty() || path.front() == '/' || workDir.empty() || workDir == ".") return path;
    return workDir + "/" + path;
}

}  // namespace

bool programCanBeStarted(const std::string& program, const std::string& workDir) {
    if (program.empty()) return false;
    if (program.find('/') != std::string::npos) return isExecutableFile(inWorkDir(workDir, program));
    const char* path = std::getenv("PATH");
    const std::string_view directories = path != nullptr ? path : "/bin:/usr/bin";
    std::size_t start = 0;
    while (start <= directories.size()) {
        std::size_t end = directories.find(':', start);
        if (end == std::string_view::npos) end = directories.size();
        const std::string directory(directories.substr(start, end - start));
        // An empty entry is the current directory, as for the shell.
        if (isExecutableFile(inWorkDir(workDir, (directory.empty() ? std::string(".") : directory) + "/" + program)))
            return true;
        start = end + 1;
    }
    return false;
}

}  // namespace tessaro
