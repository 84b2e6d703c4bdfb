// Turns Redcode source text into the statements to assemble: skips text before ';redcode',
// reads ';name' ';author' ';assert', cuts at END, substitutes EQU text and expands FOR/ROF.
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

PreprocessResult preprocessSource(std::string_view source, const MatchParameters& params);

// The value of a predefined variable (CORESIZE, MAXPROCESSES, ...); false when `name` is none.
// CURLINE is left to the caller since it depends on the statement.
bool predefinedValue(std::string_view name, const MatchParameters& params, std::int64_t& value);

}  // namespace mars
