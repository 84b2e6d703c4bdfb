// The assembler's expansion stage: source lines into the statements to assemble, placed.
// Its result, its limits on hostile input, and the passes of expandStatements.
#pragma once

#include <string>
#include <vector>

#include "mars/assembler.h"
#include "mars/detail/asm_expression.h"
#include "mars/detail/asm_placement.h"
#include "mars/redcode.h"

namespace mars {

// Limits that keep hostile sources from using unbounded time or memory.
inline constexpr std::size_t kMaxSourceBytes = 1 << 20;
inline constexpr std::size_t kMaxStatements = 100000;  // after FOR expansion
inline constexpr std::size_t kMaxLineTokens = 10000;   // after EQU substitution
inline constexpr std::size_t kMaxLinesVisited = 300000;  // lines looked at while expanding FOR
inline constexpr int kMaxForCount = 10000;
inline constexpr int kMaxEquDepth = 64;
// Warnings and errors kept; one more ends the assembly with "Too many errors or warnings", as
// the reference does, so a FOR repeating a faulty line cannot pile up messages by the megabyte.
inline constexpr std::size_t kMaxDiagnostics = 100;

// Adds a diagnostic while fewer than kMaxDiagnostics are there; the next one becomes the error
// "Too many errors or warnings" and nothing is added after it.
inline void addDiagnostic(std::vector<Diagnostic>& diagnostics, Diagnostic diagnostic) {
    if (diagnostics.size() < kMaxDiagnostics) {
        diagnostics.push_back(std::move(diagnostic));
    } else if (diagnostics.size() == kMaxDiagnostics) {
        diagnostics.push_back({true, 0, "Too many errors or warnings", {}});
    }
}

// True once "Too many errors or warnings" was added: the assembly goes no further.
inline bool tooManyDiagnostics(const std::vector<Diagnostic>& diagnostics) {
    return diagnostics.size() > kMaxDiagnostics;
}

struct PreprocessResult {
    bool ok = false;
    std::vector<SourceStatement> statements;
    CodeLayout layout;                     // where the statements went, and the labels
    std::vector<SourceStatement> asserts;  // the expressions of ';assert' lines
    bool hasEnd = false;
    SourceStatement endStatement;          // tokens after END (the start expression, may be empty)
    std::vector<Diagnostic> diagnostics;
    Registers registers;                   // one-letter variables as FOR counts left them
};

// False (with the error in `out`) for a source beyond kMaxSourceBytes.
bool sourceFits(std::string_view source, PreprocessResult& out);

// EQU text substitution and FOR expansion of `body` into out.statements, placed, up to END
// (recorded in `out`, with the ';assert' lines read on the way); sets out.ok.
void expandStatements(const std::vector<SourceStatement>& body, const MatchParameters& params, PreprocessResult& out);

}  // namespace mars
