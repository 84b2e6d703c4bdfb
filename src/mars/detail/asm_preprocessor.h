// The assembler's first stages: Redcode source text into the statements to assemble.
// Lines, ';name' ';author' ';assert', the ';redcode' cut and END, EQU text and FOR/ROF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mars/assembler.h"
#include "mars/detail/asm_expression.h"
#include "mars/detail/asm_lexer.h"
#include "mars/redcode.h"

namespace mars {

// Limits that keep hostile sources from using unbounded time or memory.
inline constexpr std::size_t kMaxSourceBytes = 1 << 20;
inline constexpr std::size_t kMaxStatements = 100000;  // after FOR expansion
inline constexpr std::size_t kMaxLineTokens = 10000;   // after EQU substitution
inline constexpr std::size_t kMaxLinesVisited = 300000;  // lines looked at while expanding FOR
inline constexpr int kMaxForCount = 10000;
inline constexpr int kMaxEquDepth = 64;

// A source line as read (its tokens without the comment), or a statement
// expanded from it.
struct SourceStatement {
    int line = 0;             // 1-based source line it came from
    std::string text;         // that source line as written
    std::vector<Token> tokens;
};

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

// Keywords that end the labels of a statement (opcodes and pseudo-opcodes).
bool isStatementKeyword(std::string_view name);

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

// The section's lines that hold tokens, up to END; ';assert' expressions and
// the END statement with its labels go to `out`.
std::vector<SourceStatement> readSection(const std::vector<std::string_view>& lines, LineRange section,
                                    PreprocessResult& out);

// EQU text substitution and FOR expansion into out.statements; sets out.ok.
void expandStatements(const std::vector<SourceStatement>& body, const MatchParameters& params, PreprocessResult& out);

// The value of a predefined variable (CORESIZE, MAXPROCESSES, ...); false when `name` is none.
// CURLINE is left to the caller since it depends on the statement.
bool predefinedValue(std::string_view name, const MatchParameters& params, std::int64_t& value);

}  // namespace mars
