// The assembler's first stage: Redcode source text into the lines to expand.
// Lines, the header comments (';name', ';author', ';assert') and the ';redcode' cut.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "mars/detail/asm_lexer.h"
#include "mars/detail/asm_placement.h"

namespace mars {

// One line of the source as the later stages see it.
struct SourceLine {
    int number = 0;  // 1-based
    std::string text;
};

// The source's lines, without their line ends (a final '\r' dropped).
std::vector<SourceLine> readLines(std::string_view source);

// What ';name' and ';author' lines say; the last of each counts, wherever it stands.
struct HeaderComments {
    bool hasName = false;
    std::string name;
    bool hasAuthor = false;
    std::string author;
};
HeaderComments readHeaderComments(const std::vector<SourceLine>& lines);

// True for an ';assert' line, with `expression` its tokens.
bool assertExpression(std::string_view text, std::vector<Token>& expression);

// Lines [first, last) of the warrior: with a ';redcode' line, the text after
// it up to the next one, otherwise every line.
struct LineRange {
    std::size_t first = 0;
    std::size_t last = 0;
};
LineRange redcodeSection(const std::vector<SourceLine>& lines);

// The section's lines that hold tokens or an ';assert'.
std::vector<SourceStatement> readSection(const std::vector<SourceLine>& lines, LineRange section);

}  // namespace mars
