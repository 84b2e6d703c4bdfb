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
#include <string>
#include <vector>

#include "support/temp_dir.h"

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

class E2eDirectory : public testsupport::TempDir {
public:
    E2eDirectory() : TempDir("tessaro-loop") {}

    void writeScript(const std::string& name, const std::string& body) const {
        write(name, "#!/bin/sh\n" + body);
        chmod(path(name).c_str(), 0755);
    }

    // Runs a program here with the keys as its whole standard input.
    ProgramRun run(const std::string& program, const std::string& keys) const {
        write("keys.in", keys);
        const std::string command =
            "cd '" + str() + "' && '" + program + "' < keys.in > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        ProgramRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read("out.txt"), read("err.txt")};
        for (const char* name : {"keys.in", "out.txt", "err.txt"}) fs::remove(path(name));
        return result;
    }
};

}  // namespace tessaro::e2e
