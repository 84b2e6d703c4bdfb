// The process runner: posix_spawnp with a pipe on standard output, then waitpid.
// Pipe ends are close-on-exec so that children started at the same time never inherit each other's pipes.
#include "platform/process_runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace tessaro {

namespace {

// Longest first line kept; anything beyond is not read (the simulator's result is a few bytes).
constexpr std::size_t kMaxLineLength = 65536;

std::string readFirstLine(int fd) {
    std::string line;
    char buffer[4096];
    while (line.size() < kMaxLineLength) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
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
    return line;
}

void waitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

std::string runProcessFirstLine(const std::vector<std::string>& arguments, const std::string& workDir) {
    if (arguments.empty() || arguments[0].empty()) return {};
    int pipeEnds[2];
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return {};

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
    sigaddset(&signals, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &signals);

    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    const int started = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(pipeEnds[1]);

    std::string line;
    if (started == 0) line = readFirstLine(pipeEnds[0]);
    close(pipeEnds[0]);
    if (started == 0) waitForChild(child);
    return line;
}

}  // namespace tessaro
