// A fresh temporary working directory for one test: created and entered on construction,
// left and removed on destruction; and the file helpers of the hill and battle tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/scripted_console.h"
#include "support/temp_dir.h"

namespace tessaro::testing {

class WorkingDirectory {
public:
    WorkingDirectory() : previous_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
    ~WorkingDirectory() { std::filesystem::current_path(previous_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

    const std::filesystem::path& path() const { return dir_.path(); }

private:
    std::filesystem::path previous_;
    testsupport::TempDir dir_{"tessaro-hill"};
};

inline void writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary);
    out << bytes;
}


// The lines a console was given, each followed by a newline.
inline std::string printed(const ScriptedConsole& console) {
    std::string text;
    for (const std::string& line : console.lines()) text += line + "\n";
    return text;
}

}  // namespace tessaro::testing
