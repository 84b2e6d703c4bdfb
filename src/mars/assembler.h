// Assembling Redcode source text into a warrior ready to load, with its diagnostics.
// Thread-safe: no state is kept between calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mars/asm_diagnostic.h"
#include "mars/redcode.h"

namespace mars {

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
