// A temporary working directory for end-to-end runs of the built programs, with helpers to write
// files, read them back byte for byte and run a program there with keys on standard input.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace tessaro::e2e {

namespace fs = std::filesystem;
using testsupport::readBytes;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// A run of tessaro stopped by q once it had printed enough lines of one kind.
struct KeyedRun {
    bool reached = false;  // the lines were printed in time
    int status = -1;       // as waitpid reports it
};

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class E2eDirectory : public testsupport::TempDir {
public:
    E2eDirectory() : TempDir("tessaro-loop") {}

    void writeScript(const std::string& name, const std::string& body) const {
        write(name, "#!/bin/sh\n" + body);
        chmod(path(name).c_str(), 0755);
    }

    // Starts a program here in a process group of its own, standard input from /dev/null and
    // standard output into the file out; returns its pid without waiting.
    pid_t start(const std::string& program, const std::string& out) const {
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);
            if (chdir(str().c_str()) != 0) _exit(120);
            const int in = open("/dev/null", O_RDONLY);
            const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(in, 0);
            dup2(output, 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(121);
        }
        setpgid(child, child);
        return child;
    }

    // Runs a program here with the keys as its whole standard input.
    ProgramRun run(const std::string& program, const std::string& keys) const {
        write("keys.in", keys);
        const std::string command =
            "cd '" + str() + "' && '" + program + "' < keys.in > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        ProgramRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("out.txt"), read("err.txt")};
        for (const char* name : {"keys.in", "out.txt", "err.txt"}) fs::remove(path(name));
        return result;
    }

    // Starts the built tessaro here with a pipe as its standard input and its output in
    // out.txt, waits for `wanted` lines that begin with `prefix` (at most five minutes: they
    // come within seconds, and within far less than that on a heavily loaded machine), then
    // writes q and waits for its end (stopping it with SIGTERM first when the lines did not come).
    KeyedRun runTessaroUntil(const std::string& prefix, long wanted) const {
        KeyedRun result;
        int keys[2];
        if (pipe(keys) != 0) return result;
        const pid_t child = fork();
        if (child < 0) return result;
        if (child == 0) {
            if (chdir(str().c_str()) != 0) _exit(120);
            const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(keys[0], 0);
            dup2(out, 1);
            close(keys[1]);
            execl(TESSARO_BIN_DIR "/tessaro", "tessaro", static_cast<char*>(nullptr));
            _exit(121);
        }
        close(keys[0]);
        auto printed = [&] {
            const std::vector<std::string> lines = splitLines(read("out.txt"));
            return std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
        while (printed() < wanted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        result.reached = printed() >= wanted;
        if (!result.reached) kill(child, SIGTERM);
        const bool written = ::write(keys[1], "q", 1) == 1;
        close(keys[1]);
        if (waitpid(child, &result.status, 0) != child || !written) result.status = -1;
        return result;
    }
};

}  // namespace tessaro::e2e
