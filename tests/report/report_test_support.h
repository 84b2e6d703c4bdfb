// Helpers of the report tests: a fresh temporary directory used as the run's working directory
// (never entered), byte-level file access, and a stand-in simulator scripted by file name.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "hill/battle_runner.h"

namespace tessaro::testing {

class TempWorkDir {
public:
    TempWorkDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tessaro-report-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempWorkDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    std::string dir() const { return path_.string(); }
    std::string path(const std::string& name) const { return (path_ / name).string(); }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

    void write(const std::string& name, const std::string& bytes) const {
        std::filesystem::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

// Answers each fight with the line scripted for its second file (empty: a failed run) and
// records every argument vector in the order the fights were started.
class ScriptedBenchRunner : public BattleRunner {
public:
    std::string firstLine(const std::vector<std::string>& arguments) override {
        const std::lock_guard<std::mutex> guard(lock);
        seen.push_back(arguments);
        const auto found = script.find(arguments.back());
        return found == script.end() ? "" : found->second;
    }
    std::mutex lock;
    std::map<std::string, std::string> script;
    std::vector<std::vector<std::string>> seen;
};

}  // namespace tessaro::testing
