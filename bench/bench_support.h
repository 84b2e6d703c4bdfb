// Shared pieces of the loop benchmarks: the temporary directory helper, a console that stops
// the run after a number of stop points, and the path of tessaro-mars.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "support/temp_dir.h"

namespace tessaro::bench {

namespace fs = std::filesystem;

// Answers q at the given stop point; prints nothing.
class StopAfterPolls : public Console {
public:
    explicit StopAfterPolls(int polls) : left_(polls) {}
    void writeLine(std::string_view) override {}
    std::optional<char> pollKey() override { return --left_ <= 0 ? std::optional<char>('q') : std::nullopt; }
    void waitKey() override {}

private:
    int left_;
};

// The directory of this benchmark program, where the build puts tessaro-mars too.
inline fs::path programDirectory() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

inline double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace tessaro::bench
