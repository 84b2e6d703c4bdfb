// In-process runs of the cycle driver with stand-in simulators that fail: one that always fails
// stops the run after its hundredth failure (soup saved, hill untouched, no key wait, failure
// returned); one that succeeded once never stops for failures.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string_view>

#include "app/cycle_driver.h"
#include "app/evolver.h"
#include "app/startup.h"
#include "battle/battle_runner.h"
#include "platform/scripted_console.h"
#include "support/scripted_runner.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

using testsupport::ScriptedRunner;

// Fails every run after the first `successes`, which print a lost fight.
ScriptedRunner::Script failingAfter(int successes) {
    return [successes](const testsupport::Arguments&, std::size_t run) {
        if (run < static_cast<std::size_t>(successes)) return RunOutput{"0 0", {}};
        return RunOutput{"", "exited with status 2: bad options"};
    };
}

const char* settings(bool soup) {
    return soup ? "name       :Evo\r\nhillsize   :4\r\nevo rounds :10\r\nhill rounds:10\r\nmars       :failmars\r\n"
                  "coresize   :80\r\nmax. cycle :800\r\nmax. proc  :80\r\nmax. len   :5\r\nmin. dist  :5\r\n"
                  "evo len    :5\r\nMutation   :1\r\nSoupSize   :20\r\nSoupIter   :7\r\nMutSelect  :1\r\n"
                  "SaveSoup   :1\r\n"
                : "name       :Evo\r\nhillsize   :4\r\nevo rounds :10\r\nhill rounds:10\r\nmars       :failmars\r\n"
                  "coresize   :80\r\nmax. cycle :800\r\nmax. proc  :80\r\nmax. len   :5\r\nmin. dist  :5\r\n"
                  "evo len    :5\r\nMutation   :0\r\n";
}

// A working directory with the settings and a starting warrior, and an evolver there whose
// simulator fails after `successes` runs; the console holds the given keys.
struct FailingRun {
    FailingRun(bool soup, int successes, std::string_view keys = {}) : console(keys), evolver(console, 5, dir.str()) {
        dir.write("Tessaro.ini", settings(soup));
        dir.write("files/bot.red", ";redcode\r\n;name Bot\r\n;author A\r\nmov.i $0, $1\r\nend\r\n");
        auto owned = std::make_unique<ScriptedRunner>(failingAfter(successes));
        runner = owned.get();
        evolver.runner = std::move(owned);
    }

    testsupport::TempDir dir;
    ScriptedConsole console;
    Evolver evolver;
    ScriptedRunner* runner = nullptr;  // the evolver's
};

std::set<std::string> filesIn(const testsupport::TempDir& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path(""))) names.insert(entry.path().filename().string());
    return names;
}

// Without the soup every evolution cycle is one run: the hundredth failure is the hundredth cycle,
// whose first stop point ends the run. Nothing of the hill has changed on disk.
TEST(FailingRuns, ASimulatorThatAlwaysFailsStopsTheRunAtTheHundredthFailure) {
    FailingRun run(false, 0);
    auto& [dir, console, evolver, failing] = run;
    ASSERT_TRUE(startUp(evolver));
    const std::string list = dir.read("warrior.ini");
    const std::string bot = dir.read("bot1.red");

    EXPECT_FALSE(runCycleDriver(evolver));
    EXPECT_EQ(failing->runs(), 100u);
    ASSERT_EQ(console.lines().size(), 6u);
    EXPECT_EQ(console.lines()[2].rfind("Simulator run failed (exited with status 2: bad options): failmars -s 80 ", 0),
              0u);
    EXPECT_EQ(Lines(console.lines().begin() + 3, console.lines().end()),
              (Lines{"(99 more simulator runs failed in this hill cycle)",
                     "All 100 simulator runs since the start have failed, the first with: exited with status 2: bad "
                     "options; the run stops (check the setting 'mars       :', the simulator settings and the hill's "
                     "files)",
                     "Evolution is stopped"}));
    EXPECT_EQ(console.waitCount(), 0);
    EXPECT_EQ(dir.read("warrior.ini"), list);
    EXPECT_EQ(dir.read("bot1.red"), bot);
    EXPECT_EQ(filesIn(dir), (std::set<std::string>{"Tessaro.ini", "files", "warrior.ini", "bot1.red", "bot2.red",
                                                    "bot3.red", "bot4.red", "age.ini", "tmp.red"}));
}

// With the soup, seven soup battles and one candidate fight per cycle: the run stops at the first
// stop point after the hundredth failure, and the soup bred from the failed fights is saved as after q.
TEST(FailingRuns, TheSoupIsSavedWhenEveryRunFailed) {
    FailingRun run(true, 0);
    auto& [dir, console, evolver, failing] = run;
    ASSERT_TRUE(startUp(evolver));
    EXPECT_FALSE(runCycleDriver(evolver));
    ASSERT_GE(console.lines().size(), 3u);
    EXPECT_EQ(console.lines()[console.lines().size() - 3].rfind("All 104 simulator runs since the start have failed", 0),
              0u);  // 13 cycles of 8 runs
    EXPECT_EQ(console.lines()[console.lines().size() - 2], "(saving soup)");
    EXPECT_EQ(console.lines().back(), "Evolution is stopped");
    EXPECT_EQ(console.waitCount(), 0);
    EXPECT_FALSE(fs::is_empty(dir.path("soup")));
}

// One run that succeeded at the start: the hundreds of failures after it never stop the run; the
// stop key does, as always.
TEST(FailingRuns, ARunThatSucceededOnceIsNeverStoppedByFailures) {
    FailingRun run(false, 1, std::string(300, 'x') + "q");
    auto& [dir, console, evolver, failing] = run;
    ASSERT_TRUE(startUp(evolver));
    EXPECT_TRUE(runCycleDriver(evolver));
    EXPECT_EQ(failing->runs(), 301u);
    EXPECT_EQ(console.lines().back(), "Press any key to exit");
    EXPECT_EQ(console.lines()[console.lines().size() - 3], "(299 more simulator runs failed in this hill cycle)");
    EXPECT_EQ(console.waitCount(), 1);
}

}  // namespace
}  // namespace tessaro
