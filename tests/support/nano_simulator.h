// The nano example's simulator settings (core 80, 800 cycles, 80 processes, warrior length and
// distance 5) on a settings record, for the tests that need a simulator set-up the checks accept.
#pragma once

#include "settings/settings.h"

namespace tessaro::testsupport {

inline Settings& withNanoSimulator(Settings& settings) {
    settings.coreSize = 80;
    settings.maxCycles = 800;
    settings.maxProcesses = 80;
    settings.maxLength = 5;
    settings.minDistance = 5;
    return settings;
}

}  // namespace tessaro::testsupport
