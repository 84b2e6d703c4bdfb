// A temporary working directory for end-to-end runs of the built programs, with helpers to write
// files, read them back byte for byte and run a program there with keys on standard input.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace tessaro::e2e {

namespace fs = std::filesystem;

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class E2eDirectory {
public:
    E2eDirectory() {
        std::random_device device;
        path_ = fs::temp_directory_path() / ("tessaro-loop-" + std::to_string(device()) + std::to_string(device()));
        fs::create_directories(path_);
    }
    ~E2eDirectory() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    E2eDirectory(const E2eDirectory&) = delete;
    E2eDirectory& operator=(const E2eDirectory&) = delete;

    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

    void write(const std::string& name, const std::string& bytes) const {
        fs::create_directories((path_ / name).parent_path());
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    void writeScript(const std::string& name, const std::string& body) const {
        write(name, "#!/bin/sh\n" + body);
        chmod((path_ / name).c_str(), 0755);
    }
    std::string read(const std::string& name) const { return readAll(path_ / name); }
    bool exists(const std::string& name) const { return fs::exists(path_ / name); }

    // Runs a program here with the keys as its whole standard input.
    ProgramRun run(const std::string& program, const std::string& keys) const {
        write("keys.in", keys);
        const std::string command =
            "cd '" + path_.string() + "' && '" + program + "' < keys.in > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        ProgramRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("out.txt"), read("err.txt")};
        for (const char* name : {"keys.in", "out.txt", "err.txt"}) fs::remove(path_ / name);
        return result;
    }

private:
    fs::path path_;
};

}  // namespace tessaro::e2e
