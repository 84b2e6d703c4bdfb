// End-to-end runs of three islands on this machine under mpirun (oversubscribed, so that a
// machine with fewer cores runs them too): the islands' directories, a migrant that crosses and is
// fought, q stopping every island with status 0, a restart resuming every island, a SIGKILL of
// one island leaving every island's files consistent, threads 0 as an island's share of the
// cores whatever the launcher binds, and one process as a plain run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e_directory.h"
#include "platform/cores.h"

namespace tessaro::e2e {
namespace {

#ifdef TESSARO_WITH_MPI

constexpr int islandCount = 3;
constexpr int hillSize = 5;

// The nano example with a small hill that admits every candidate (so that admissions and
// migrations come fast), the species archive on, and the given extra lines.
std::string islandSettings(const std::string& extra) {
    std::string ini = readAll(fs::path(TESSARO_SOURCE_DIR) / "examples/nano/Tessaro.ini");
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
    return ini + extra;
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

// mpirun with three tessaro processes in a directory, keys through a pipe, output in out.txt.
class IslandsRun {
public:
    IslandsRun(const IslandsDirectory& dir, std::vector<std::string> launcherOptions = {"--bind-to", "none"},
               int processes = islandCount) {
        std::vector<std::string> arguments = {TESSARO_MPIEXEC};
        // CI runs as root, which the launcher refuses unless told otherwise.
        if (geteuid() == 0) arguments.push_back("--allow-run-as-root");
        arguments.push_back("--oversubscribe");
        for (std::string& option : launcherOptions) arguments.push_back(std::move(option));
        for (const std::string& word : {std::string("-np"), std::to_string(processes), std::string(TESSARO_BIN_DIR "/tessaro")})
            arguments.push_back(word);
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

    void type(const std::string& keys) {
        if (keys_ >= 0 && ::write(keys_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
            ADD_FAILURE() << "cannot type";
        }
    }

    // Waits at most `seconds` for the launcher to end; its wait status, -1 when it did not end.
    int wait(int seconds) {
        for (int i = 0; i < seconds * 20 && status_ == -1; ++i) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) status_ = status;
            else std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return status_;
    }

    pid_t pid() const { return pid_; }

    // Ends the keys: a wait for a key returns at once from now on.
    void closeKeys() {
        if (keys_ >= 0) close(keys_);
        keys_ = -1;
    }

private:
    pid_t pid_ = -1;
    int keys_ = -1;
    int status_ = -1;
};

// Waits at most `seconds` for the condition.
bool waitFor(int seconds, const std::function<bool()>& done) {
    for (int i = 0; i < seconds * 10; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return done();
}

bool everyIslandHas(const IslandsDirectory& dir, const std::string& name) {
    for (int k = 1; k <= islandCount; ++k) {
        if (!dir.exists(dir.island(k, name))) return false;
    }
    return true;
}

// The first number of a state file; -1 when it does not hold one number line.
long stateNumber(const IslandsDirectory& dir, const std::string& name) {
    static const std::regex numberLine(R"(^ ?(-?\d+)\r\n$)");
    std::smatch match;
    const std::string text = dir.read(name);
    return std::regex_match(text, match, numberLine) ? std::stol(match[1]) : -1;
}

// True when the species archive of island k holds a migrant from the island before it.
bool holdsMigrantFromNeighbour(const IslandsDirectory& dir, int k) {
    const fs::path species = dir.path(dir.island(k, "species"));
    if (!fs::is_directory(species)) return false;
    const int from = k == 1 ? islandCount : k - 1;
    const std::string origin = ";origin Migrant island " + std::to_string(from) + " species ";
    for (const fs::directory_entry& entry : fs::directory_iterator(species)) {
        if (readAll(entry.path()).find(origin) != std::string::npos) return true;
    }
    return false;
}

// Every island's files describe a valid run: warrior.ini names hillSize warriors that exist and
// are whole, and age.ini and evo.ini hold one number each.
void expectEveryIslandConsistent(const IslandsDirectory& dir) {
    for (int k = 1; k <= islandCount; ++k) {
        SCOPED_TRACE("island " + std::to_string(k));
        const std::vector<std::string> names = splitLines(dir.read(dir.island(k, "warrior.ini")));
        ASSERT_EQ(names.size(), static_cast<std::size_t>(hillSize));
        for (std::string name : names) {
            if (!name.empty() && name.back() == '\r') name.pop_back();
            const std::string warrior = dir.read(dir.island(k, name));
            EXPECT_NE(warrior.find(";name "), std::string::npos) << name;
            EXPECT_GE(warrior.size(), 5u) << name;
            EXPECT_EQ(warrior.substr(warrior.size() - 5), "end\r\n") << name;
        }
        EXPECT_GE(stateNumber(dir, dir.island(k, "age.ini")), 1);
        EXPECT_GE(stateNumber(dir, dir.island(k, "evo.ini")), 1);
    }
}

// The total evolution cycles of every island (index 1 to islandCount), -1 where evo.ini is missing.
std::vector<long> everyIslandsCycles(const IslandsDirectory& dir) {
    std::vector<long> cycles(islandCount + 1, -1);
    for (int k = 1; k <= islandCount; ++k) cycles[k] = stateNumber(dir, dir.island(k, "evo.ini"));
    return cycles;
}

// A run that goes until every island has admitted a warrior in it, then is stopped by q.
void runUntilEveryIslandAdmitted(const IslandsDirectory& dir) {
    const std::vector<long> before = everyIslandsCycles(dir);
    IslandsRun run(dir);
    ASSERT_TRUE(waitFor(120, [&] {
        const std::vector<long> now = everyIslandsCycles(dir);
        for (int k = 1; k <= islandCount; ++k) {
            if (now[k] <= before[k]) return false;
        }
        return true;
    })) << dir.read("err.txt");
    run.type("q\n");
    const int status = run.wait(120);
    ASSERT_TRUE(WIFEXITED(status)) << status << dir.read("err.txt");
    ASSERT_EQ(WEXITSTATUS(status), 0) << dir.read("out.txt") << dir.read("err.txt");
}

TEST(Islands, IslandsAreMadeAMigrantCrossesAndIsFoughtAndQStopsAll) {
    IslandsDirectory dir;
    // A plain run's hill in the working directory is left as it is.
    dir.write("warrior.ini", "plain.red\r\n");
    dir.write("plain.red", ";name Plain\r\nend\r\n");
    dir.write("age.ini", " 7\r\n");

    IslandsRun run(dir);
    const bool crossed = waitFor(180, [&] {
        for (int k = 1; k <= islandCount; ++k) {
            if (!holdsMigrantFromNeighbour(dir, k)) return false;
        }
        return true;
    });
    run.type("q\n");
    const int status = run.wait(120);
    ASSERT_TRUE(crossed) << dir.read("out.txt").substr(0, 2000) << dir.read("err.txt");
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("err.txt");

    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "Evolution has started.");
    EXPECT_EQ(lines[lines.size() - 2], "Evolution is stopped");
    EXPECT_EQ(lines.back(), "Press any key to exit");
    // Only island 1 speaks on the console: its own lines and one line per migration.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evolution is stopped"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evolution has started."), 1);
    const std::regex migration(R"(Island ([123]) sends Evo -?\d+ to island ([123]))");
    int migrations = 0;
    for (const std::string& line : lines) {
        std::smatch match;
        if (!std::regex_match(line, match, migration)) continue;
        ++migrations;
        EXPECT_EQ(std::stoi(match[2]), std::stoi(match[1]) % islandCount + 1) << line;
    }
    EXPECT_GE(migrations, islandCount);

    for (int k = 1; k <= islandCount; ++k) {
        for (const char* name : {"warrior.ini", "age.ini", "evo.ini", "index.htm", "tessaro.lock", "soup"}) {
            EXPECT_TRUE(dir.exists(dir.island(k, name))) << k << " " << name;
        }
    }
    expectEveryIslandConsistent(dir);
    EXPECT_EQ(dir.read("warrior.ini"), "plain.red\r\n");
    EXPECT_EQ(dir.read("age.ini"), " 7\r\n");
    EXPECT_TRUE(dir.exists("plain.red"));

    // The overview: a row per island, all stopped, migrants fought, and the run's best warrior.
    const std::string overview = dir.read("index.htm");
    EXPECT_NE(overview.find("Tessaro: 3 islands"), std::string::npos);
    for (int k = 1; k <= islandCount; ++k) {
        EXPECT_NE(overview.find("<a href=\"island-" + std::to_string(k) + "/index.htm\">"), std::string::npos) << k;
    }
    const std::regex row(R"(<tr><td><a href="island-\d/index.htm">\d</a></td><td>[^<]*</td><td> \d+</td><td> \d+</td>)"
                         R"(<td> \d+</td><td> \d+</td><td> (\d+)</td><td> \d+</td><td>[^<]*</td><td>.*?</td><td>stopped</td></tr>)");
    int rows = 0;
    for (std::sregex_iterator it(overview.begin(), overview.end(), row), end; it != end; ++it) {
        ++rows;
        EXPECT_GE(std::stoi((*it)[1]), 1) << it->str();
    }
    EXPECT_EQ(rows, islandCount) << overview;
    EXPECT_NE(dir.read("topscore.red").find(";benchscore "), std::string::npos);
    EXPECT_NE(dir.read("progress.svg").find(">island 3</text>"), std::string::npos);
}

TEST(Islands, ARestartResumesEveryIsland) {
    IslandsDirectory dir;
    runUntilEveryIslandAdmitted(dir);
    long ages[islandCount + 1], cycles[islandCount + 1];
    for (int k = 1; k <= islandCount; ++k) {
        ages[k] = stateNumber(dir, dir.island(k, "age.ini"));
        cycles[k] = stateNumber(dir, dir.island(k, "evo.ini"));
    }
    runUntilEveryIslandAdmitted(dir);
    for (int k = 1; k <= islandCount; ++k) {
        SCOPED_TRACE("island " + std::to_string(k));
        // The species numbers and the cycle totals go on from where the island stopped.
        EXPECT_GT(stateNumber(dir, dir.island(k, "age.ini")), ages[k]);
        EXPECT_GT(stateNumber(dir, dir.island(k, "evo.ini")), cycles[k]);
    }
    expectEveryIslandConsistent(dir);
}

// The pid of the tessaro working in the directory.
pid_t processWorkingIn(const fs::path& directory) {
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code error;
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", error);
        if (error || cwd != directory) continue;
        if (readAll(entry.path() / "comm").rfind("tessaro", 0) == 0) return std::stoi(name);
    }
    return -1;
}

TEST(Islands, ASigkillOfOneIslandLeavesEveryIslandConsistent) {
    IslandsDirectory dir;
    {
        IslandsRun run(dir);
        ASSERT_TRUE(waitFor(120, [&] { return everyIslandHas(dir, "evo.ini"); })) << dir.read("err.txt");
        const pid_t second = processWorkingIn(fs::canonical(dir.path("island-2")));
        ASSERT_GT(second, 0);
        ASSERT_EQ(kill(second, SIGKILL), 0);
        // The launcher ends the other islands.
        const int status = run.wait(120);
        ASSERT_NE(status, -1) << "the launcher did not end after one island was killed";
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    expectEveryIslandConsistent(dir);
    // The next start resumes every island.
    runUntilEveryIslandAdmitted(dir);
    expectEveryIslandConsistent(dir);
}

TEST(Islands, ThreadsZeroIsTheIslandsShareOfTheCoresWhateverTheLauncherBinds) {
    const int cores = usableCores();
    if (cores < islandCount) GTEST_SKIP() << "binding one process to each core needs " << islandCount << " cores";
    IslandsDirectory dir("threads    :0\r\nmigrate    :0\r\n");
    {
        // The launcher's default for three processes may be any binding; ask for one core each.
        IslandsRun run(dir, {"--bind-to", "core"});
        ASSERT_TRUE(waitFor(120, [&] { return everyIslandHas(dir, "evo.ini"); })) << dir.read("err.txt");
        run.type("q\n");
        const int status = run.wait(120);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << dir.read("err.txt");
    }
    const std::string overview = dir.read("index.htm");
    const std::regex threads(R"(<tr><td><a href="island-\d/index.htm">\d</a></td><td>[^<]*</td><td> \d+</td><td> \d+</td>)"
                             R"(<td> \d+</td><td> (\d+)</td>)");
    int rows = 0;
    for (std::sregex_iterator it(overview.begin(), overview.end(), threads), end; it != end; ++it) {
        ++rows;
        EXPECT_EQ(std::stoi((*it)[1]), cores / islandCount) << it->str();
    }
    EXPECT_EQ(rows, islandCount) << overview;
}

TEST(Islands, EveryIslandsErrorsReachIslandOnesConsolePrefixedWithTheIsland) {
    struct Case {
        std::string name;
        std::string settings;  // added to the settings (a later label wins)
        std::string start;     // how the error each island prints begins
        std::string contains;  // and what it holds
    };
    const Case cases[] = {
        {"configuration error", "hillsize   :1\r\n", "'hillsize' is out of range", "range"},
        {"every simulator run fails", "", "All ", " simulator runs since the start have failed, the first with: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IslandsDirectory dir;
        dir.writeScript("failmars", "exit 3\n");
        std::string settings = c.settings;
        if (c.name == "every simulator run fails") settings += "mars       :" + dir.path("failmars").string() + "\r\n";
        dir.write("Tessaro.ini", islandSettings("migrate    :1\r\n" + settings));
        IslandsRun run(dir);
        run.closeKeys();
        const int status = run.wait(120);
        ASSERT_NE(status, -1) << dir.read("out.txt");
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
        for (int k = 1; k <= islandCount; ++k) {
            const std::string prefix = k == 1 ? std::string() : "Island " + std::to_string(k) + ": ";
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& l) {
                                        return l.rfind(prefix + c.start, 0) == 0 && l.find(c.contains) != std::string::npos;
                                    }))
                << "island " << k << "\n" << dir.read("out.txt");
        }
    }
}

TEST(Islands, OneProcessIsAPlainRunInTheWorkingDirectory) {
    IslandsDirectory dir;
    {
        IslandsRun run(dir, {}, 1);
        ASSERT_TRUE(waitFor(120, [&] { return dir.exists("evo.ini"); })) << dir.read("err.txt");
        run.type("q\n");
        const int status = run.wait(120);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << dir.read("err.txt");
    }
    EXPECT_FALSE(dir.exists("island-1"));
    EXPECT_TRUE(dir.exists("warrior.ini"));
    EXPECT_TRUE(dir.exists("tessaro.lock"));
    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "Press any key to exit");
}

#else

TEST(Islands, NeedTheProgramBuiltWithMpi) {
    GTEST_SKIP() << "built without MPI (as the sanitizer build is): the runs of several islands are not tested here";
}

#endif

}  // namespace
}  // namespace tessaro::e2e
