// The cores left free by other programs: the system's runnable threads less our own, taken from the
// usable cores, never below one.
#include "platform/machine_load.h"

#include <gtest/gtest.h>

#include "platform/cores.h"

namespace tessaro {
namespace {

TEST(MachineLoad, CoresLeftFreeCountOnlyOtherProgramsThreads) {
    struct Case {
        int usable, everywhere, own, free;
    };
    const Case cases[] = {
        {15, 1, 1, 15},    // only the reading thread, which is ours
        {15, 16, 15, 14},  // our fifteen watching workers are no load; one thread of another program is
        {15, 11, 1, 5},    // ten busy loops elsewhere
        {15, 40, 2, 1},    // more other work than cores: still one
        {15, 3, 5, 15},    // our own count taken a moment later, higher than the system's
        {2, 2, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(coresLeftFree(c.usable, c.everywhere, c.own), c.free)
            << c.usable << " " << c.everywhere << " " << c.own;
}

TEST(MachineLoad, TheReadingOfThisMachineStaysWithinTheUsableCores) {
    const int free = coresLeftFree();
    EXPECT_GE(free, 1);
    EXPECT_LE(free, usableCores());
}

}  // namespace
}  // namespace tessaro
