// The usable cores follow the processor set the run is limited to (taskset, a container's limit).
#include "platform/cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace tessaro {
namespace {

TEST(Cores, UsableCoresFollowTheProcessorSet) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
    EXPECT_EQ(usableCores(), CPU_COUNT(&all));
    EXPECT_LE(usableCores(), static_cast<int>(std::thread::hardware_concurrency()));

    // Limited to the first core it may use: one.
    int first = 0;
    while (!CPU_ISSET(first, &all)) ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(usableCores(), 1);
    ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
}  // namespace tessaro
