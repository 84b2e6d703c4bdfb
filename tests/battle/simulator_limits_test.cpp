// Tests of the start-up check of the simulator settings against tessaro-mars's limits: each
// setting refused alone with the simulator's own message and the setting's label, settings refused
// together, no check at all for another simulator, and settings that make every candidate longer
// than the simulator's length limit.
#include <gtest/gtest.h>

#include "battle/simulator_limits.h"
#include "settings/settings.h"
#include "support/nano_simulator.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using Lines = std::vector<std::string>;

// Sets the command before withNanoSimulator adds the small core values. The messages expected
// below show that baseline: core 80, 800 cycles, 80 processes, length 5, distance 5.
Settings nano(const std::string& mars = "tessaro-mars") {
    Settings s;
    s.marsCommand = mars;
    return testsupport::withNanoSimulator(s);
}

// Each row spoils one setting of an accepted baseline; the first row expects no line at all, which
// shows that the baseline itself passes.
TEST(SimulatorLimits, EachSettingRefusedAloneIsNamedWithTheSimulatorsMessage) {
    struct Case {
        const char* name;
        // A pointer to member lets a row of the table say which setting it changes.
        std::int32_t Settings::*field;
        std::int32_t value;
        Lines expected;
    };
    const Case cases[] = {
        {"valid nano settings", &Settings::coreSize, 80, {}},
        {"core size 0", &Settings::coreSize, 0,
         {"Setting 'coresize   :' is 0, which tessaro-mars refuses: Option \"-s\" value must be in the range 1 - "
          "16777216"}},
        {"core size beyond the limit", &Settings::coreSize, 16777217,
         {"Setting 'coresize   :' is 16777217, which tessaro-mars refuses: Option \"-s\" value must be in the range "
          "1 - 16777216"}},
        {"negative cycles", &Settings::maxCycles, -1,
         {"Setting 'max. cycle :' is -1, which tessaro-mars refuses: Bad argument for \"-c\" switch"}},
        {"no processes", &Settings::maxProcesses, 0,
         {"Setting 'max. proc  :' is 0, which tessaro-mars refuses: Option \"-p\" value must be in the range 1 - "
          "2147483647"}},
        {"length beyond the limit", &Settings::maxLength, 1001,
         {"Setting 'max. len   :' is 1001, which tessaro-mars refuses: Option \"-l\" value must be in the range 1 - "
          "1000"}},
        {"distance 0", &Settings::minDistance, 0,
         {"Setting 'min. dist  :' is 0, which tessaro-mars refuses: Option \"-d\" value must be in the range 1 - "
          "29826161"}},
    };
    for (const Case& c : cases) {
        Settings s = nano();
        s.*c.field = c.value;
        // The whole list is compared, so an extra line fails too. Distance 0 is also smaller than
        // the length of 5, yet only its own line is expected: a setting refused alone keeps the
        // joint check from running.
        EXPECT_EQ(simulatorLimitErrors(s), c.expected) << c.name;
    }
    // Every refused setting has its line; then the settings are not also checked together.
    Settings unset = nano();
    unset.coreSize = 0;
    unset.maxCycles = 0;
    // Two zeroed settings give two lines; a joint refusal on top would make it three.
    EXPECT_EQ(simulatorLimitErrors(unset).size(), 2u);
}

// Every value here passes alone, so the single line comes from the joint check and lists all five
// settings with their values, the unchanged ones included.
TEST(SimulatorLimits, SettingsRefusedTogetherAreNamedTogether) {
    Settings shortDistance = nano();
    // One less than the length of 5, though 4 is a valid distance by itself.
    shortDistance.minDistance = 4;
    EXPECT_EQ(simulatorLimitErrors(shortDistance),
              (Lines{"The simulator settings 'coresize   :' 80, 'max. cycle :' 800, 'max. proc  :' 80, 'max. len   :' 5, "
                     "'min. dist  :' 4 are refused together by tessaro-mars: Warrior distance cannot be smaller than "
                     "warrior length"}));
    Settings smallCore = nano();
    // Within the range of a core size, but less than twice the distance of 5.
    smallCore.coreSize = 8;
    EXPECT_EQ(simulatorLimitErrors(smallCore),
              (Lines{"The simulator settings 'coresize   :' 8, 'max. cycle :' 800, 'max. proc  :' 80, 'max. len   :' 5, "
                     "'min. dist  :' 5 are refused together by tessaro-mars: Core size is too small"}));
}

TEST(SimulatorLimits, OnlyTessaroMarsIsChecked) {
    Settings unset;  // every simulator setting 0
    EXPECT_TRUE(simulatorLimitErrors(unset).empty()) << "the default simulator is exmars";
    for (const char* mars : {"pmars", "/opt/exmars", "\"/opt/my sims/pmars\""}) {
        Settings s = nano(mars);
        // A core size of 0 would give a line if the check ran, so an empty result means it was
        // skipped.
        s.coreSize = 0;
        EXPECT_TRUE(simulatorLimitErrors(s).empty()) << mars;
    }
    // Directory, quotes, a blank in the path and trailing options must not hide the program's
    // name; each form is checked like the bare one.
    for (const char* mars : {"tessaro-mars", "/usr/local/bin/tessaro-mars", "\"/opt/x y/tessaro-mars\"",
                             "tessaro-mars -S 5"}) {
        Settings s = nano(mars);
        s.coreSize = 0;
        EXPECT_EQ(simulatorLimitErrors(s).size(), 1u) << mars;
    }
}

// The settings that make every candidate too long, with the templates of a working directory:
// 'evo len    :' above 'max. len   :', the embedding templates where they frame every candidate,
// and hint mode 9's template.
TEST(SimulatorLimits, SettingsThatMakeEveryCandidateTooLongAreNamed) {
    struct Case {
        const char* name;
        std::int32_t evoLen;
        std::int32_t hintMode;
        std::int32_t embedding;
        Lines expected;
    };
    const std::string refused = ", so tessaro-mars refuses every candidate as too long";
    const std::string templates = "files/embfront.txt and files/embback.txt ('Embedding  :' 1)";
    const Case cases[] = {
        {"evo len at the limit", 5, 0, 0, {}},
        {"evo len above the limit", 9, 7, 0, {"Setting 'evo len    :' is 9, above 'max. len   :' 5" + refused}},
        {"evo len above the limit, hint mode 0", 6, 0, 0,
         {"Setting 'evo len    :' is 6, above 'max. len   :' 5" + refused}},
        // The templates add two instructions (a label and a comment add none).
        {"embedding frames every paper", 4, 1, 1,
         {"Setting 'evo len    :' is 4 and " + templates + " add 2: every candidate has 6 instructions, above "
          "'max. len   :' 5" + refused}},
        {"embedding with room for it", 3, 4, 1, {}},
        {"embedding 2 frames nothing", 4, 1, 2, {}},
        // Scanners are never framed: hint modes 2, 7 and 8 may draw them.
        {"scanners are not framed", 5, 2, 1, {}},
        {"the weighted mix may draw scanners", 5, 7, 1, {}},
        {"paper or scanner", 5, 8, 1, {}},
        // Optimizer mode: optimi.txt's code (a FOR over a constant at its lowest value, 3), framed.
        {"optimizer template alone", 5, 9, 0, {}},
        {"optimizer template framed", 5, 9, 1,
         {"With 'hint mode  :' 9 every candidate is the code of files/optimi.txt framed by " + templates +
          ": 6 instructions, above 'max. len   :' 5" + refused}},
        {"evo len out of its own range", 1001, 0, 0, {}},
    };
    testsupport::TempDir dir;
    dir.write("files/embfront.txt", "; the front\r\nfront   spl.b $ 0, $ 0\r\n");
    dir.write("files/embback.txt", "        jmp.b $ front, $ 0\r\n");
    dir.write("optimi.ini", "No of const:1\r\nOpt01  name:step\r\nOpt01   min:3\r\nOpt01   max:9\r\n");
    dir.write("files/optimi.txt", "i for step\r\n        mov.i $ 0, $ 1\r\nrof\r\n        dat.f $ 0, $ 0\r\n");
    for (const Case& c : cases) {
        Settings s = nano();
        s.evoLen = c.evoLen;
        s.hintMode = c.hintMode;
        s.embedding = c.embedding;
        EXPECT_EQ(simulatorLimitErrors(s, dir.str()), c.expected) << c.name;
    }
    // Another simulator's limits are its own.
    Settings other = nano("pmars");
    other.evoLen = 9;
    EXPECT_TRUE(simulatorLimitErrors(other, dir.str()).empty());
    // Settings refused on their own come first: then the length is not checked as well.
    Settings both = nano();
    both.evoLen = 9;
    both.maxCycles = -1;
    EXPECT_EQ(simulatorLimitErrors(both, dir.str()).size(), 1u);
}

// The confirmed top score plays every start position with tessaro-mars's -P: another simulator is
// refused at start-up when it is on and the run benchmarks, and nothing is said otherwise.
TEST(SimulatorLimits, ConfirmTopIsRefusedForAnotherSimulator) {
    struct Case {
        const char* mars;
        std::int32_t confirmTop;
        std::int32_t enableBench;
        bool refused;
    };
    const Case cases[] = {
        {"pmars", 1, 1, true},
        {"/opt/exmars", 2, 1, true},
        {"pmars", 0, 1, false},
        {"pmars", 1, 0, false},
        {"tessaro-mars", 1, 1, false},
        {"/usr/local/bin/tessaro-mars", 1, 1, false},
    };
    for (const Case& c : cases) {
        Settings s = nano(c.mars);
        s.confirmTop = c.confirmTop;
        s.enableBench = c.enableBench;
        const Lines errors = simulatorLimitErrors(s);
        ASSERT_EQ(errors.size(), c.refused ? 1u : 0u) << c.mars << " " << c.confirmTop << " " << c.enableBench;
        if (!c.refused) continue;
        EXPECT_EQ(errors[0], "Setting 'ConfirmTop :' is " + std::to_string(c.confirmTop) +
                                 ", which needs tessaro-mars as the simulator (it plays every start position with "
                                 "-P); 'mars       :' names " + c.mars + ": use tessaro-mars or set ConfirmTop :0");
    }
}

}  // namespace
}  // namespace tessaro
