// Tests of the start-up check of the simulator settings against tessaro-mars's limits: each
// setting refused alone with the simulator's own message and the setting's label, settings refused
// together, and no check at all for another simulator.
#include <gtest/gtest.h>

#include "battle/simulator_limits.h"
#include "settings/settings.h"
#include "support/nano_simulator.h"

namespace tessaro {
namespace {

using Lines = std::vector<std::string>;

Settings nano(const std::string& mars = "tessaro-mars") {
    Settings s;
    s.marsCommand = mars;
    return testsupport::withNanoSimulator(s);
}

TEST(SimulatorLimits, EachSettingRefusedAloneIsNamedWithTheSimulatorsMessage) {
    struct Case {
        const char* name;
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
        EXPECT_EQ(simulatorLimitErrors(s), c.expected) << c.name;
    }
    // Every refused setting has its line; then the settings are not also checked together.
    Settings unset = nano();
    unset.coreSize = 0;
    unset.maxCycles = 0;
    EXPECT_EQ(simulatorLimitErrors(unset).size(), 2u);
}

TEST(SimulatorLimits, SettingsRefusedTogetherAreNamedTogether) {
    Settings shortDistance = nano();
    shortDistance.minDistance = 4;
    EXPECT_EQ(simulatorLimitErrors(shortDistance),
              (Lines{"The simulator settings 'coresize   :' 80, 'max. cycle :' 800, 'max. proc  :' 80, 'max. len   :' 5, "
                     "'min. dist  :' 4 are refused together by tessaro-mars: Warrior distance cannot be smaller than "
                     "warrior length"}));
    Settings smallCore = nano();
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
        s.coreSize = 0;
        EXPECT_TRUE(simulatorLimitErrors(s).empty()) << mars;
    }
    for (const char* mars : {"tessaro-mars", "/usr/local/bin/tessaro-mars", "\"/opt/x y/tessaro-mars\"",
                             "tessaro-mars -S 5"}) {
        Settings s = nano(mars);
        s.coreSize = 0;
        EXPECT_EQ(simulatorLimitErrors(s).size(), 1u) << mars;
    }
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
