// A temporary working directory for tests that read and write real files.
// Created fresh per test and removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace tessaro::testing {

// Gives a test its own directory for as long as the object lives, and moves bytes in and out of it
// unchanged. Files are opened in binary mode, so the line ends a test compares are the ones on
// disk. Copying is disabled because two owners would remove the same directory.
class TempDir {
public:
    TempDir() {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("tessaro-test-" + std::to_string(device()) + "-" +
                                                          std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // With an error code, remove_all reports a file system error instead of throwing out of
        // the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string str() const { return path_.string(); }
    std::filesystem::path path(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path target = path_ / name;
        // Lets a name contain a subdirectory, such as files/bot.red.
        std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary);
        out << bytes;
    }
    std::string read(const std::string& name) const {
        // A missing file reads as an empty string; exists tells the two apart.
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
};

}  // namespace tessaro::testing
