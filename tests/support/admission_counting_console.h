// A console for whole runs in tests and benches: it keeps every line, answers q once the run has
// printed a given number of admission lines ("After N evolution cycles ..."), and adds up their N.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tessaro::testsupport {

class AdmissionCountingConsole : public Console {
public:
    explicit AdmissionCountingConsole(int admissions) : admissions_(admissions) {}
    void writeLine(std::string_view text) override {
        lines.emplace_back(text);
        if (text.rfind("After ", 0) != 0) return;
        ++seen_;
        long cycles = 0;
        std::sscanf(lines.back().c_str(), "After %ld", &cycles);
        evolutionCycles += cycles;
    }
    std::optional<char> pollKey() override {
        ++polls;
        if (seen_ >= admissions_) return 'q';
        return std::nullopt;
    }
    void waitKey() override { ++waits; }

    std::vector<std::string> lines;
    long evolutionCycles = 0;  // the sum of the admission lines' cycle counts
    int polls = 0;
    int waits = 0;

private:
    int admissions_;
    int seen_ = 0;
};

}  // namespace tessaro::testsupport
