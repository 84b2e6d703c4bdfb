// Runs a shell command line of the benchmark's own making and returns its standard output.
// Used to run the reference simulator, which the mars benchmarks compare against.
#pragma once

#include <cstdio>
#include <string>

namespace tessaro::bench {

inline std::string runCapture(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
    return out;
}

}  // namespace tessaro::bench
