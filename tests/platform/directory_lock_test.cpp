// Tests of the directory lock: one holder at a time, even within one process, the lock file
// created and kept, the lock free again once its holder is gone, and a directory that cannot hold it.
#include "platform/directory_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::TempDir;

TEST(DirectoryLock, OneHolderAtATime) {
    TempDir dir;
    auto first = std::make_unique<DirectoryLock>(dir.str());
    EXPECT_EQ(first->state(), DirectoryLock::State::Held);
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string(lockFileName))));
    const DirectoryLock second(dir.str());
    EXPECT_EQ(second.state(), DirectoryLock::State::Busy);
    first.reset();
    EXPECT_TRUE(std::filesystem::exists(dir.file(std::string(lockFileName))));
    const DirectoryLock third(dir.str());
    EXPECT_EQ(third.state(), DirectoryLock::State::Held);
    TempDir other;
    EXPECT_EQ(DirectoryLock(other.path()).state(), DirectoryLock::State::Held);
}

TEST(DirectoryLock, AMissingDirectoryFails) {
    TempDir dir;
    const DirectoryLock lock(dir.file("missing"));
    EXPECT_EQ(lock.state(), DirectoryLock::State::Failed);
    EXPECT_EQ(lock.error(), ENOENT);
}

}  // namespace
}  // namespace tessaro
