// A warning or error found while assembling a warrior, tied to its source line.
// Collected by the preprocessor and the assembler, printed by formatDiagnostics.
#pragma once

#include <string>

namespace mars {

struct Diagnostic {
    bool isError = true;
    int line = 0;            // 1-based source line; 0 when the message concerns the whole warrior
    std::string text;        // what is wrong
    std::string sourceText;  // the source line as written (empty when line is 0)
};

}  // namespace mars
