// The assembler's first stages: Redcode source text into the statements to assemble.
// Lines, ';name' ';author', the ';redcode' cut, then EQU text and FOR/ROF up to END.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mars/assembler.h"
#include "mars/detail/asm_expression.h"
#include "mars/detail/asm_lexer.h"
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

struct PreprocessResult {
    bool ok = false;
    std::vector<SourceStatement> statements;
    bool hasName = false;
    std::string name;
    bool hasAuthor = false;
    std::string author;
    std::vector<SourceStatement> asserts;  // the expressions of ';assert' lines
    bool hasEnd = false;
    SourceStatement endStatement;          // tokens after END (the start expression, may be empty)
    std::vector<std::string> endLabels;    // labels written on the END line
    std::vector<Diagnostic> diagnostics;
    Registers registers;                   // one-letter variables as FOR counts left them
};

// False (with the error in `out`) for a source beyond kMaxSourceBytes.
bool sourceFits(std::string_view source, PreprocessResult& out);

// The source's lines, without their line ends (a final '\r' dropped).
std::vector<std::string_view> splitLines(std::string_view source);

// ';name' and ';author' count anywhere in the file; the last of each wins.
void readHeaderComments(const std::vector<std::string_view>& lines, PreprocessResult& out);

// Lines [first, last) of the warrior: with a ';redcode' line, the text after
// it up to the next one, otherwise every line.
struct LineRange {
    std::size_t first = 0;
    std::size_t last = 0;
};
LineRange redcodeSection(const std::vector<std::string_view>& lines);

// The section's lines that hold tokens or an ';assert'.
std::vector<SourceStatement> readSection(const std::vector<std::string_view>& lines, LineRange section);

// EQU text substitution and FOR expansion into out.statements, up to END
// (recorded in `out`, with the ';assert' lines read on the way); sets out.ok.
void expandStatements(const std::vector<SourceStatement>& body, const MatchParameters& params, PreprocessResult& out);

}  // namespace mars
