// The launcher is recognised from its environment alone; without it, nothing says MPI.
#include <gtest/gtest.h>

#include <cstdlib>

#include "islands/launcher.h"

namespace tessaro {
namespace {

// The tests set one launcher variable after another and check both the detection and the process
// count. The fixture clears the four names before and after each test, so a run that is itself
// started by a launcher gives the same results and nothing leaks into later tests.
class LauncherEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : names) unsetenv(name);
    }
    void TearDown() override { SetUp(); }
    static constexpr const char* names[] = {"OMPI_COMM_WORLD_SIZE", "PMI_SIZE", "PMIX_RANK", "PMIX_SIZE"};
};

TEST_F(LauncherEnvironment, NoLauncherMeansAPlainStart) {
    EXPECT_FALSE(startedByMpiLauncher());
    EXPECT_EQ(launcherProcessCount(), 1);
}

TEST_F(LauncherEnvironment, EachLaunchersTraceIsRecognised) {
    setenv("OMPI_COMM_WORLD_SIZE", "3", 1);
    EXPECT_TRUE(startedByMpiLauncher());
    EXPECT_EQ(launcherProcessCount(), 3);
    unsetenv("OMPI_COMM_WORLD_SIZE");
    setenv("PMI_SIZE", "4", 1);
    EXPECT_TRUE(startedByMpiLauncher());
    EXPECT_EQ(launcherProcessCount(), 4);
    unsetenv("PMI_SIZE");
    setenv("PMIX_RANK", "0", 1);
    EXPECT_TRUE(startedByMpiLauncher());
    // PMIX_RANK is still set, so a launcher is present, but a size that is not a number falls back
    // to 1.
    setenv("OMPI_COMM_WORLD_SIZE", "nonsense", 1);
    EXPECT_EQ(launcherProcessCount(), 1);
}

}  // namespace
}  // namespace tessaro
