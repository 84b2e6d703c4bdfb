// Tests of the periodic soup save's stage: at most once a minute of run time, counted from the
// start of the run and then from the last save.
#include "app/soup_checkpoint.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/evolver.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using namespace std::chrono_literals;
using testsupport::TempDir;

TEST(SoupCheckpointStage, AtMostOnceAMinuteOfRunTime) {
    TempDir dir;
    ScriptedConsole console;
    Evolver evolver(console, 1, dir.str());
    evolver.settings.soupSize = 5;
    evolver.settings.evoLen = 2;
    evolver.settings.maxLength = 2;
    evolver.settings.saveSoupMode = 1;
    evolver.soup = createSoup(evolver.settings);
    evolver.soup.cell(3).at(1).opcode = 11;
    const auto start = evolver.soupCheckpoint.last;
    const std::filesystem::path file = dir.path("soup/3.red");

    soupCheckpointStage(evolver, start + 59s);
    EXPECT_FALSE(std::filesystem::exists(file));
    soupCheckpointStage(evolver, start + 61s);
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
    evolver.soup.cell(3).generation = 5;
    soupCheckpointStage(evolver, start + 100s);  // 39 seconds after the last save
    EXPECT_FALSE(std::filesystem::exists(file));
    soupCheckpointStage(evolver, start + 125s);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(console.lines().empty());
}

}  // namespace
}  // namespace tessaro
