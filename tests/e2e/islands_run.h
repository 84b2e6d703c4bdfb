// Runs of three islands for the end-to-end tests, in one process or under mpirun: a working
// directory made from the nano example, the program with keys through a pipe, and waits for
// conditions that share one generous deadline per test instead of sleeping for fixed times.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "e2e_directory.h"

namespace tessaro::e2e {

inline constexpr int islandCount = 3;
inline constexpr int hillSize = 5;

// The nano example with a small hill that admits every candidate (so that admissions and
// migrations come fast), the species archive on, and the given extra lines.
inline std::string islandSettings(const std::string& extra) {
    std::string ini = readBytes(fs::path(TESSARO_SOURCE_DIR) / "examples/nano/Tessaro.ini");
    const std::vector<std::pair<std::string, std::string>> changes = {
        {"hillsize   :10", "hillsize   :5"},   {"evo rounds :50", "evo rounds :10"},
        {"hill rounds:100", "hill rounds:20"}, {"threshold  :5", "threshold  :-1"},
        {"advance    :0", "advance    :-1000"}, {"hill save  :0", "hill save  :1"},
        {"threads    :0", "threads    :1"},
    };
    for (const auto& [from, to] : changes) {
        const std::size_t at = ini.find(from);
        if (at != std::string::npos) ini.replace(at, from.size(), to);
    }
    // The example's islands line gives way: each test's extra lines say how the islands run.
    return ini + "islands    :1\r\n" + extra;
}

// A working directory made from the nano example: its bench and templates, our settings.
class IslandsDirectory : public E2eDirectory {
public:
    explicit IslandsDirectory(const std::string& extra = "migrate    :1\r\n") {
        const fs::path example = fs::path(TESSARO_SOURCE_DIR) / "examples/nano";
        fs::copy(example / "bench", path("bench"), fs::copy_options::recursive);
        fs::copy(example / "files", path("files"), fs::copy_options::recursive);
        write("Tessaro.ini", islandSettings(extra));
    }

    std::string island(int k, const std::string& name) const { return "island-" + std::to_string(k) + "/" + name; }
};

// The moment a test gives up waiting. One deadline serves all the waits of a test: any one of
// them may take nearly all of it, which no run needs even on a machine loaded many times over,
// and it ends before the test runner's limit of ten minutes, so that a run that hangs fails
// here with its output instead of being killed.
class Deadline {
public:
    Deadline() : end_(std::chrono::steady_clock::now() + std::chrono::minutes(9)) {}
    bool passed() const { return std::chrono::steady_clock::now() >= end_; }

private:
    std::chrono::steady_clock::time_point end_;
};

// Waits until the condition holds or the deadline passes; whether it held.
inline bool waitFor(const Deadline& deadline, const std::function<bool()>& done) {
    while (!done()) {
        if (deadline.passed()) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

// The command of one tessaro process, whose islands run inside it.
inline std::vector<std::string> inProcessCommand() { return {TESSARO_BIN_DIR "/tessaro"}; }

#ifdef TESSARO_WITH_MPI
// The command of mpirun with tessaro processes.
inline std::vector<std::string> mpirunCommand(std::vector<std::string> launcherOptions = {"--bind-to", "none"},
                                              int processes = islandCount) {
    std::vector<std::string> arguments = {TESSARO_MPIEXEC};
    // CI runs as root, which the launcher refuses unless told otherwise.
    if (geteuid() == 0) arguments.push_back("--allow-run-as-root");
    arguments.push_back("--oversubscribe");
    for (std::string& option : launcherOptions) arguments.push_back(std::move(option));
    for (const std::string& word : {std::string("-np"), std::to_string(processes), std::string(TESSARO_BIN_DIR "/tessaro")})
        arguments.push_back(word);
    return arguments;
}
#endif

// A command run in a directory, keys through a pipe, output in out.txt and err.txt.
class IslandsRun {
public:
    IslandsRun(const IslandsDirectory& dir, std::vector<std::string> arguments) {
        int keys[2];
        if (pipe(keys) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            setpgid(0, 0);
            if (chdir(dir.str().c_str()) != 0) _exit(120);
            const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(keys[0], 0);
            dup2(out, 1);
            dup2(err, 2);
            close(keys[1]);
            std::vector<char*> argv;
            for (std::string& a : arguments) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(121);
        }
        setpgid(pid_, pid_);
        close(keys[0]);
        keys_ = keys[1];
    }

    ~IslandsRun() {
        if (pid_ > 0 && status_ == -1) {
            kill(-pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (keys_ >= 0) close(keys_);
    }

    IslandsRun(const IslandsRun&) = delete;
    IslandsRun& operator=(const IslandsRun&) = delete;

    void type(const std::string& keys) {
        if (keys_ >= 0 && ::write(keys_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
            ADD_FAILURE() << "cannot type";
        }
    }

    // Waits for the launcher to end, at most until the deadline; its wait status, -1 when it did not end.
    int wait(const Deadline& deadline) {
        waitFor(deadline, [&] {
            int status = 0;
            if (status_ == -1 && waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            return status_ != -1;
        });
        return status_;
    }

    // Ends the keys: a wait for a key returns at once from now on.
    void closeKeys() {
        if (keys_ >= 0) close(keys_);
        keys_ = -1;
    }

    // Sends a signal to the program (to mpirun under a launcher).
    void signal(int number) const { ::kill(pid_, number); }

private:
    pid_t pid_ = -1;
    int keys_ = -1;
    int status_ = -1;
};

#ifdef TESSARO_WITH_MPI
// Why runs under mpirun cannot be tested here (the launcher found at build time is not
// there any more); empty when they can.
inline std::string missingLauncher() {
    if (fs::exists(TESSARO_MPIEXEC)) return {};
    return std::string("the MPI launcher ") + TESSARO_MPIEXEC + " is not installed; the runs of several islands are not tested";
}

// The tests of runs under mpirun, each with its deadline; skipped with a message without the launcher.
class IslandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string missing = missingLauncher();
        if (!missing.empty()) GTEST_SKIP() << missing;
    }

    const Deadline deadline;
};

#endif

inline bool everyIslandHas(const IslandsDirectory& dir, const std::string& name) {
    for (int k = 1; k <= islandCount; ++k) {
        if (!dir.exists(dir.island(k, name))) return false;
    }
    return true;
}

// The first number of a state file; -1 when it does not hold one number line.
inline long stateNumber(const IslandsDirectory& dir, const std::string& name) {
    static const std::regex numberLine(R"(^ ?(-?\d+)\r\n$)");
    std::smatch match;
    const std::string text = dir.read(name);
    return std::regex_match(text, match, numberLine) ? std::stol(match[1]) : -1;
}

}  // namespace tessaro::e2e
