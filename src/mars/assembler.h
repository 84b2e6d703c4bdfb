// Assembling Redcode source text into a warrior ready to load, with its diagnostics.
// Thread-safe: no state is kept between calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mars/redcode.h"

namespace mars {

// A warning or error found while assembling a warrior, tied to its source line.
struct Diagnostic {
    bool isError = true;
    int line = 0;            // 1-based source line; 0 when the message concerns the whole warrior
    std::string text;        // what is wrong
    std::string sourceText;  // the source line as written (empty when line is 0)
};

struct AssemblyResult {
    bool ok = false;
    LoadedWarrior warrior;
    std::vector<Diagnostic> diagnostics;
};

AssemblyResult assembleWarrior(std::string_view source, const MatchParameters& params);

// The text printed on standard error for the result's warnings and errors, naming the
// file and line. Empty when there are none.
std::string formatDiagnostics(const AssemblyResult& result, std::string_view fileName);

}  // namespace mars
