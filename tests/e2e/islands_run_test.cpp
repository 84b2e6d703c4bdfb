// End-to-end runs of three islands on this machine, in one process (`islands    :3`) and under
// mpirun (oversubscribed, so that a machine with fewer cores runs them too): the islands'
// directories, a migrant that crosses and is fought, q stopping every island with status 0, a
// restart resuming every island, a SIGKILL leaving every island's files consistent, errors
// reaching island 1's console; in one process also a stop signal, the island count fixed at the
// first start, an error on one island stopping the run, and a directory of the other kind of run
// refused; under mpirun threads 0 as an island's share of the cores whatever the launcher binds,
// and one process as a plain run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "e2e_directory.h"
#include "islands_run.h"
#include "platform/cores.h"

namespace tessaro::e2e {
namespace {

// How the three islands are started: one process holding them all, or three under mpirun.
struct Mode {
    const char* name;
    bool mpi;
};

// How the test runner names a mode in its output.
void PrintTo(const Mode& mode, std::ostream* out) { *out << mode.name; }

class Islands : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        if (!GetParam().mpi) return;
#ifdef TESSARO_WITH_MPI
        const std::string missing = missingLauncher();
        if (!missing.empty()) GTEST_SKIP() << missing;
#else
        GTEST_SKIP() << "built without MPI (as the sanitizer build is): the runs under mpirun are not tested here";
#endif
    }

    // The settings line that makes the run three islands: in one process it is the setting;
    // under mpirun each of the three processes holds one island, the default.
    std::string modeLines() const { return GetParam().mpi ? std::string() : std::string("islands    :3\r\n"); }

    IslandsDirectory directory(const std::string& extra = "migrate    :1\r\n") const {
        return IslandsDirectory(modeLines() + extra);
    }

    std::vector<std::string> command() const {
#ifdef TESSARO_WITH_MPI
        if (GetParam().mpi) return mpirunCommand();
#endif
        return inProcessCommand();
    }

    const Deadline deadline;
};

// The tests of islands in one process only.
class IslandsInOneProcess : public ::testing::Test {
protected:
    const Deadline deadline;
};

// True when the species archive of island k holds a migrant from the island before it.
bool holdsMigrantFromNeighbour(const IslandsDirectory& dir, int k) {
    const fs::path species = dir.path(dir.island(k, "species"));
    if (!fs::is_directory(species)) return false;
    const int from = k == 1 ? islandCount : k - 1;
    const std::string origin = ";origin Migrant island " + std::to_string(from) + " species ";
    for (const fs::directory_entry& entry : fs::directory_iterator(species)) {
        if (readBytes(entry.path()).find(origin) != std::string::npos) return true;
    }
    return false;
}

// Every island's files describe a valid run: warrior.ini names hillSize warriors that exist and
// are whole, and age.ini and evo.ini hold one number each.
void expectEveryIslandConsistent(const IslandsDirectory& dir, int islands = islandCount) {
    for (int k = 1; k <= islands; ++k) {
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

// The total evolution cycles of every island (index 1 to islands), -1 where evo.ini is missing.
std::vector<long> everyIslandsCycles(const IslandsDirectory& dir, int islands = islandCount) {
    std::vector<long> cycles(static_cast<std::size_t>(islands) + 1, -1);
    for (int k = 1; k <= islands; ++k) cycles[static_cast<std::size_t>(k)] = stateNumber(dir, dir.island(k, "evo.ini"));
    return cycles;
}

// A run that goes until every island has admitted a warrior in it, then is stopped by q; its output.
std::string runUntilEveryIslandAdmitted(const IslandsDirectory& dir, const Deadline& deadline,
                                        const std::vector<std::string>& command, int islands = islandCount) {
    const std::vector<long> before = everyIslandsCycles(dir, islands);
    IslandsRun run(dir, command);
    EXPECT_TRUE(waitFor(deadline, [&] {
        const std::vector<long> now = everyIslandsCycles(dir, islands);
        for (std::size_t k = 1; k < now.size(); ++k) {
            if (now[k] <= before[k]) return false;
        }
        return true;
    })) << dir.read("err.txt");
    run.type("q\n");
    const int status = run.wait(deadline);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << dir.read("out.txt") << dir.read("err.txt");
    return dir.read("out.txt");
}

// The pid of the tessaro that holds the lock of the directory; -1 when none does.
pid_t processHoldingLockOf(const fs::path& directory) {
    const fs::path lock = directory / "tessaro.lock";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        // The program itself, not a simulator it may have started (tessaro-mars).
        if (readBytes(entry.path() / "comm") != "tessaro\n") continue;
        for (const fs::directory_entry& fd : fs::directory_iterator(entry.path() / "fd", error)) {
            if (fs::read_symlink(fd.path(), error) == lock) return std::stoi(name);
        }
    }
    return -1;
}

// True once no island of an earlier run holds any island directory any more.
bool everyIslandGone(const IslandsDirectory& dir) {
    for (int k = 1; k <= islandCount; ++k) {
        if (processHoldingLockOf(fs::canonical(dir.path("island-" + std::to_string(k)))) > 0) return false;
    }
    return true;
}

TEST_P(Islands, IslandsAreMadeAMigrantCrossesAndIsFoughtAndQStopsAll) {
    const IslandsDirectory dir = directory();
    IslandsRun run(dir, command());
    const bool crossed = waitFor(deadline, [&] {
        for (int k = 1; k <= islandCount; ++k) {
            if (!holdsMigrantFromNeighbour(dir, k)) return false;
        }
        return true;
    });
    run.type("q\n");
    const int status = run.wait(deadline);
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
    if (!GetParam().mpi) {
        EXPECT_EQ(lines[2], "3 islands run in island-1 to island-3; index.htm here shows them all");
    }
    // The migrant is the sender's hill place 1 under its name there: an evolved warrior (Evo 37)
    // or, while none has risen above them yet, one of the starting warriors (bot).
    const std::regex migration(R"(Island ([123]) sends (Evo -?\d+|bot) to island ([123]))");
    std::set<int> senders;
    for (const std::string& line : lines) {
        std::smatch match;
        if (!std::regex_match(line, match, migration)) continue;
        senders.insert(std::stoi(match[1]));
        EXPECT_EQ(std::stoi(match[3]), std::stoi(match[1]) % islandCount + 1) << line;
    }
    // Every island's migrant crossed, so every island said it sent one.
    EXPECT_EQ(senders.size(), static_cast<std::size_t>(islandCount)) << dir.read("out.txt");

    for (int k = 1; k <= islandCount; ++k) {
        for (const char* name : {"warrior.ini", "age.ini", "evo.ini", "index.htm", "tessaro.lock", "soup"}) {
            EXPECT_TRUE(dir.exists(dir.island(k, name))) << k << " " << name;
        }
    }
    expectEveryIslandConsistent(dir);
    // Every island works in its own directory: nothing of a hill or a soup in the working directory.
    for (const char* name : {"warrior.ini", "age.ini", "evo.ini", "soup", "tmp.red", "species"}) {
        EXPECT_FALSE(dir.exists(name)) << name;
    }

    // The overview: a row per island, all stopped, migrants fought, hill place 1 and the warrior
    // with the top score linked in the island's directory, and the run's best warrior.
    const std::string overview = dir.read("index.htm");
    EXPECT_NE(overview.find("Tessaro: 3 islands"), std::string::npos);
    for (int k = 1; k <= islandCount; ++k) {
        EXPECT_NE(overview.find("<a href=\"island-" + std::to_string(k) + "/index.htm\">"), std::string::npos) << k;
    }
    const std::regex row(R"(<tr><td><a href="island-\d/index.htm">\d</a></td><td>[^<]*</td><td> \d+</td><td> \d+</td>)"
                         R"(<td> \d+</td><td> \d+</td><td> (\d+)</td><td> \d+</td><td><a href="island-\d/[^"]+">[^<]+</a></td>)"
                         R"(<td>(?:\d+\.\d\d|-)</td><td>(?:<a href="island-\d/topscore\.red">[^<]+</a>|-)</td><td>stopped</td></tr>)");
    int rows = 0;
    for (std::sregex_iterator it(overview.begin(), overview.end(), row), end; it != end; ++it) {
        ++rows;
        EXPECT_GE(std::stoi((*it)[1]), 1) << it->str();
    }
    EXPECT_EQ(rows, islandCount) << overview;
    EXPECT_NE(dir.read("topscore.red").find(";benchscore "), std::string::npos);
    EXPECT_NE(dir.read("progress.svg").find(">island 3</text>"), std::string::npos);
}

TEST_P(Islands, ARestartResumesEveryIsland) {
    const IslandsDirectory dir = directory();
    runUntilEveryIslandAdmitted(dir, deadline, command());
    long ages[islandCount + 1], cycles[islandCount + 1];
    for (int k = 1; k <= islandCount; ++k) {
        ages[k] = stateNumber(dir, dir.island(k, "age.ini"));
        cycles[k] = stateNumber(dir, dir.island(k, "evo.ini"));
    }
    runUntilEveryIslandAdmitted(dir, deadline, command());
    for (int k = 1; k <= islandCount; ++k) {
        SCOPED_TRACE("island " + std::to_string(k));
        // The species numbers and the cycle totals go on from where the island stopped.
        EXPECT_GT(stateNumber(dir, dir.island(k, "age.ini")), ages[k]);
        EXPECT_GT(stateNumber(dir, dir.island(k, "evo.ini")), cycles[k]);
    }
    expectEveryIslandConsistent(dir);
}

TEST_P(Islands, ASigkillLeavesEveryIslandConsistentAndTheNextStartResumesThem) {
    const IslandsDirectory dir = directory();
    {
        IslandsRun run(dir, command());
        ASSERT_TRUE(waitFor(deadline, [&] { return everyIslandHas(dir, "evo.ini"); })) << dir.read("err.txt");
        // In one process this kills every island at once; under mpirun one island, and the
        // launcher ends the others.
        const pid_t second = processHoldingLockOf(fs::canonical(dir.path("island-2")));
        ASSERT_GT(second, 0);
        ASSERT_EQ(kill(second, SIGKILL), 0);
        const int status = run.wait(deadline);
        ASSERT_NE(status, -1) << "the run did not end after an island was killed";
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // An island the launcher is still ending would hold its lock against the restart below.
    ASSERT_TRUE(waitFor(deadline, [&] { return everyIslandGone(dir); }));
    expectEveryIslandConsistent(dir);
    runUntilEveryIslandAdmitted(dir, deadline, command());
    expectEveryIslandConsistent(dir);
}

TEST_P(Islands, ErrorsReachIslandOnesConsoleAndStopTheRun) {
    struct Case {
        std::string name;
        std::string settings;  // added to the settings (a later label wins)
        std::string start;     // how the error begins
        std::string contains;  // and what it holds
    };
    const Case cases[] = {
        {"configuration error", "hillsize   :1\r\n", "'hillsize' is out of range", "range"},
        {"every simulator run fails", "", "All ", " simulator runs since the start have failed, the first with: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IslandsDirectory dir = directory();
        dir.writeScript("failmars", "exit 3\n");
        std::string settings = c.settings;
        // The confirmed top score needs tessaro-mars; the stand-in is there to fail its runs.
        if (c.name == "every simulator run fails")
            settings += "ConfirmTop :0\r\nmars       :" + dir.path("failmars").string() + "\r\n";
        dir.write("Tessaro.ini", islandSettings(modeLines() + "migrate    :1\r\n" + settings));
        IslandsRun run(dir, command());
        run.closeKeys();
        const int status = run.wait(deadline);
        ASSERT_NE(status, -1) << dir.read("out.txt");
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
        const auto said = [&](const std::string& prefix) {
            return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.rfind(prefix + c.start, 0) == 0 && l.find(c.contains) != std::string::npos;
            });
        };
        long islandsThatSaidIt = 0;
        for (int k = 1; k <= islandCount; ++k) {
            if (said(k == 1 ? std::string() : "Island " + std::to_string(k) + ": ") > 0) ++islandsThatSaidIt;
        }
        if (c.name == "configuration error") {
            // A process reads the settings once for all its islands: in one process the error is
            // said once; under mpirun once by each process, with its island named.
            EXPECT_EQ(islandsThatSaidIt, GetParam().mpi ? islandCount : 1) << dir.read("out.txt");
            if (!GetParam().mpi) {
                EXPECT_EQ(said(""), 1) << dir.read("out.txt");
            }
            for (int k = 1; k <= islandCount; ++k) EXPECT_FALSE(dir.exists(dir.island(k, "warrior.ini")));
        } else {
            // The first island whose every run failed says so and stops the run.
            EXPECT_GE(islandsThatSaidIt, 1) << dir.read("out.txt");
            EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evolution is stopped"), 1) << dir.read("out.txt");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, Islands, ::testing::Values(Mode{"InOneProcess", false}, Mode{"UnderMpirun", true}),
                         [](const ::testing::TestParamInfo<Mode>& info) { return std::string(info.param.name); });

TEST_F(IslandsInOneProcess, AStopSignalStopsEveryIslandWithItsSoupSaved) {
    const IslandsDirectory dir("islands    :3\r\nmigrate    :1\r\n");
    IslandsRun run(dir, inProcessCommand());
    ASSERT_TRUE(waitFor(deadline, [&] { return everyIslandHas(dir, "evo.ini"); })) << dir.read("err.txt");
    run.signal(SIGTERM);
    const int status = run.wait(deadline);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << dir.read("out.txt");
    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evolution is stopped"), 1) << dir.read("out.txt");
    for (int k = 1; k <= islandCount; ++k) {
        SCOPED_TRACE("island " + std::to_string(k));
        // The soup saved at the stop: its directory, made by the save, with a file per occupied
        // cell (a young soup, as in a slow sanitizer build, may have none yet).
        EXPECT_TRUE(fs::is_directory(dir.path(dir.island(k, "soup"))));
    }
    expectEveryIslandConsistent(dir);
}

TEST_F(IslandsInOneProcess, TheIslandsOfTheFirstStartGoOnWhateverTheSettingSaysLater) {
    const IslandsDirectory dir("islands    :3\r\nmigrate    :1\r\n");
    runUntilEveryIslandAdmitted(dir, deadline, inProcessCommand());
    dir.write("Tessaro.ini", islandSettings("islands    :2\r\nmigrate    :1\r\n"));
    const std::string out = runUntilEveryIslandAdmitted(dir, deadline, inProcessCommand());
    const std::vector<std::string> lines = splitLines(out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2],
              "This run goes on with the 3 islands of its first start (island-1 to island-3); 'islands    :2' "
              "would give 2 here, which a run started in a new directory gets");
    EXPECT_EQ(lines[3], "3 islands run in island-1 to island-3; index.htm here shows them all");
    EXPECT_FALSE(dir.exists("island-4"));
    expectEveryIslandConsistent(dir);
}

TEST_F(IslandsInOneProcess, AWriteThatFailsOnOneIslandStopsTheRunNamingTheIsland) {
    const IslandsDirectory dir("islands    :3\r\nmigrate    :1\r\n");
    runUntilEveryIslandAdmitted(dir, deadline, inProcessCommand());
    // Island 2's hill age cannot be replaced any more, as on a full disk.
    fs::remove(dir.path(dir.island(2, "age.ini")));
    fs::create_directories(dir.path(dir.island(2, "age.ini")) / "blocked");
    IslandsRun run(dir, inProcessCommand());
    run.closeKeys();
    const int status = run.wait(deadline);
    ASSERT_NE(status, -1) << dir.read("out.txt");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Island 2: Cannot write age.ini: ", 0) == 0;
    })) << dir.read("out.txt");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evolution is stopped"), 1) << dir.read("out.txt");
    expectEveryIslandConsistent(dir, 1);
}

TEST_F(IslandsInOneProcess, ADirectoryOfTheOtherKindOfRunIsRefusedAndLeftAsItWas) {
    struct Case {
        std::string name;
        std::string settings;               // the start's settings lines
        std::vector<std::string> files;     // what the directory holds, each left as it was
        std::string message;                // how the refusal begins
        std::vector<std::string> notMade;   // what the refused start must not make
    };
    const Case cases[] = {
        {"islands where a single run is",
         "islands    :3\r\n",
         {"warrior.ini", "Evo1.red", "age.ini", "topscore.red", "index.htm", "progress.svg"},
         "This directory holds a single run (warrior.ini), whose topscore.red, index.htm and progress.svg islands "
         "here would replace: set 'islands    :1' in Tessaro.ini to go on with it",
         {"island-1"}},
        {"a single run where islands are",
         "",
         {"island-1/warrior.ini", "island-1/age.ini", "island-2/warrior.ini", "index.htm", "topscore.red"},
         "This directory holds a run of 2 islands (island-1 to island-2), which a single run here would not "
         "continue: set 'islands    :0' or 'islands    :2' in Tessaro.ini",
         {"warrior.ini", "age.ini", "soup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const IslandsDirectory dir(c.settings);
        for (const std::string& file : c.files) dir.write(file, "kept " + file + "\r\n");
        IslandsRun run(dir, inProcessCommand());
        run.closeKeys();
        const int status = run.wait(deadline);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 1) << dir.read("out.txt");
        const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.rfind(c.message, 0) == 0; }),
                  1)
            << dir.read("out.txt");
        for (const std::string& file : c.files) EXPECT_EQ(dir.read(file), "kept " + file + "\r\n") << file;
        for (const std::string& name : c.notMade) EXPECT_FALSE(dir.exists(name)) << name;
    }
}

#ifdef TESSARO_WITH_MPI

using IslandsUnderMpirun = IslandsTest;

TEST_F(IslandsUnderMpirun, ThreadsZeroIsTheIslandsShareOfTheCoresWhateverTheLauncherBinds) {
    const int cores = usableCores();
    if (cores < islandCount) GTEST_SKIP() << "binding one process to each core needs " << islandCount << " cores";
    IslandsDirectory dir("threads    :0\r\nmigrate    :0\r\n");
    {
        // The launcher's default for three processes may be any binding; ask for one core each.
        // Inside a processor set OpenMPI may bind them to cores outside it (taskset -c 9-14 gave
        // cores 0 to 2): each island still takes the launcher's set and its share of it.
        IslandsRun run(dir, mpirunCommand({"--bind-to", "core"}));
        ASSERT_TRUE(waitFor(deadline, [&] { return everyIslandHas(dir, "evo.ini"); })) << dir.read("err.txt");
        run.type("q\n");
        const int status = run.wait(deadline);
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

TEST_F(IslandsUnderMpirun, TwoProcessesOfTwoIslandsEachMakeOneRingOfFour) {
    // Process 0 holds islands 1 and 2, process 1 islands 3 and 4: the ring crosses between the
    // processes from island 2 to 3 and from 4 to 1, and stays inside them from 1 to 2 and 3 to 4.
    constexpr int islands = 4;
    IslandsDirectory dir("islands    :2\r\nmigrate    :1\r\n");
    IslandsRun run(dir, mpirunCommand({"--bind-to", "none"}, 2));
    const auto holdsMigrantFrom = [&](int k) {
        const fs::path species = dir.path(dir.island(k, "species"));
        if (!fs::is_directory(species)) return false;
        const std::string origin = ";origin Migrant island " + std::to_string(k == 1 ? islands : k - 1) + " species ";
        for (const fs::directory_entry& entry : fs::directory_iterator(species)) {
            if (readBytes(entry.path()).find(origin) != std::string::npos) return true;
        }
        return false;
    };
    const bool crossed = waitFor(deadline, [&] {
        for (int k = 1; k <= islands; ++k) {
            if (!holdsMigrantFrom(k)) return false;
        }
        return true;
    });
    run.type("q\n");
    const int status = run.wait(deadline);
    ASSERT_TRUE(crossed) << dir.read("out.txt").substr(0, 2000) << dir.read("err.txt");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << dir.read("err.txt");
    EXPECT_FALSE(dir.exists("island-5"));
    expectEveryIslandConsistent(dir, islands);
    const std::string overview = dir.read("index.htm");
    EXPECT_NE(overview.find("Tessaro: 4 islands"), std::string::npos) << overview;
    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Evolution is stopped"), 1);
}

TEST_F(IslandsUnderMpirun, OneProcessIsAPlainRunInTheWorkingDirectory) {
    IslandsDirectory dir;
    {
        IslandsRun run(dir, mpirunCommand({}, 1));
        ASSERT_TRUE(waitFor(deadline, [&] { return dir.exists("evo.ini"); })) << dir.read("err.txt");
        run.type("q\n");
        const int status = run.wait(deadline);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << dir.read("err.txt");
    }
    EXPECT_FALSE(dir.exists("island-1"));
    EXPECT_TRUE(dir.exists("warrior.ini"));
    EXPECT_TRUE(dir.exists("tessaro.lock"));
    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.back(), "Press any key to exit");
}

#endif

}  // namespace
}  // namespace tessaro::e2e
