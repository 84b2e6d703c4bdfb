// End-to-end runs of three islands on this machine under mpirun (oversubscribed, so that a
// machine with fewer cores runs them too): the islands' directories, a migrant that crosses and is
// fought, q stopping every island with status 0, a restart resuming every island, a SIGKILL of
// one island leaving every island's files consistent, threads 0 as an island's share of the
// cores whatever the launcher binds, and one process as a plain run.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e_directory.h"
#include "islands_run.h"
#include "platform/cores.h"

namespace tessaro::e2e {
namespace {

#ifdef TESSARO_WITH_MPI

using Islands = IslandsTest;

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
void runUntilEveryIslandAdmitted(const IslandsDirectory& dir, const Deadline& deadline) {
    const std::vector<long> before = everyIslandsCycles(dir);
    IslandsRun run(dir);
    ASSERT_TRUE(waitFor(deadline, [&] {
        const std::vector<long> now = everyIslandsCycles(dir);
        for (int k = 1; k <= islandCount; ++k) {
            if (now[k] <= before[k]) return false;
        }
        return true;
    })) << dir.read("err.txt");
    run.type("q\n");
    const int status = run.wait(deadline);
    ASSERT_TRUE(WIFEXITED(status)) << status << dir.read("err.txt");
    ASSERT_EQ(WEXITSTATUS(status), 0) << dir.read("out.txt") << dir.read("err.txt");
}

TEST_F(Islands, IslandsAreMadeAMigrantCrossesAndIsFoughtAndQStopsAll) {
    IslandsDirectory dir;
    // A plain run's hill in the working directory is left as it is.
    dir.write("warrior.ini", "plain.red\r\n");
    dir.write("plain.red", ";name Plain\r\nend\r\n");
    dir.write("age.ini", " 7\r\n");

    IslandsRun run(dir);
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

TEST_F(Islands, ARestartResumesEveryIsland) {
    IslandsDirectory dir;
    runUntilEveryIslandAdmitted(dir, deadline);
    long ages[islandCount + 1], cycles[islandCount + 1];
    for (int k = 1; k <= islandCount; ++k) {
        ages[k] = stateNumber(dir, dir.island(k, "age.ini"));
        cycles[k] = stateNumber(dir, dir.island(k, "evo.ini"));
    }
    runUntilEveryIslandAdmitted(dir, deadline);
    for (int k = 1; k <= islandCount; ++k) {
        SCOPED_TRACE("island " + std::to_string(k));
        // The species numbers and the cycle totals go on from where the island stopped.
        EXPECT_GT(stateNumber(dir, dir.island(k, "age.ini")), ages[k]);
        EXPECT_GT(stateNumber(dir, dir.island(k, "evo.ini")), cycles[k]);
    }
    expectEveryIslandConsistent(dir);
}

// The pid of the tessaro working in the directory; -1 when none does.
pid_t processWorkingIn(const fs::path& directory) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        const fs::path cwd = fs::read_symlink(entry.path() / "cwd", error);
        if (error || cwd != directory) continue;
        // The program itself, not a simulator it may have started there (tessaro-mars).
        if (readAll(entry.path() / "comm") == "tessaro\n") return std::stoi(name);
    }
    return -1;
}

// True once no island of an earlier run works in any island directory any more.
bool everyIslandGone(const IslandsDirectory& dir) {
    for (int k = 1; k <= islandCount; ++k) {
        if (processWorkingIn(fs::canonical(dir.path("island-" + std::to_string(k)))) > 0) return false;
    }
    return true;
}

TEST_F(Islands, ASigkillOfOneIslandLeavesEveryIslandConsistent) {
    IslandsDirectory dir;
    {
        IslandsRun run(dir);
        ASSERT_TRUE(waitFor(deadline, [&] { return everyIslandHas(dir, "evo.ini"); })) << dir.read("err.txt");
        const pid_t second = processWorkingIn(fs::canonical(dir.path("island-2")));
        ASSERT_GT(second, 0);
        ASSERT_EQ(kill(second, SIGKILL), 0);
        // The launcher ends the other islands.
        const int status = run.wait(deadline);
        ASSERT_NE(status, -1) << "the launcher did not end after one island was killed";
        EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // An island the launcher is still ending would hold its lock against the restart below.
    ASSERT_TRUE(waitFor(deadline, [&] { return everyIslandGone(dir); }));
    expectEveryIslandConsistent(dir);
    // The next start resumes every island.
    runUntilEveryIslandAdmitted(dir, deadline);
    expectEveryIslandConsistent(dir);
}

TEST_F(Islands, ThreadsZeroIsTheIslandsShareOfTheCoresWhateverTheLauncherBinds) {
    const int cores = usableCores();
    if (cores < islandCount) GTEST_SKIP() << "binding one process to each core needs " << islandCount << " cores";
    IslandsDirectory dir("threads    :0\r\nmigrate    :0\r\n");
    {
        // The launcher's default for three processes may be any binding; ask for one core each.
        IslandsRun run(dir, {"--bind-to", "core"});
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

TEST_F(Islands, EveryIslandsErrorsReachIslandOnesConsolePrefixedWithTheIsland) {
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
        // The confirmed top score needs tessaro-mars; the stand-in is there to fail its runs.
        if (c.name == "every simulator run fails")
            settings += "mars       :" + dir.path("failmars").string() + "\r\nConfirmTop :0\r\n";
        dir.write("Tessaro.ini", islandSettings("migrate    :1\r\n" + settings));
        IslandsRun run(dir);
        run.closeKeys();
        const int status = run.wait(deadline);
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

TEST_F(Islands, OneProcessIsAPlainRunInTheWorkingDirectory) {
    IslandsDirectory dir;
    {
        IslandsRun run(dir, {}, 1);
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

#else

TEST(Islands, NeedTheProgramBuiltWithMpi) {
    GTEST_SKIP() << "built without MPI (as the sanitizer build is): the runs of several islands are not tested here";
}

#endif

}  // namespace
}  // namespace tessaro::e2e
