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

// The source's lines, without their line ends (a final '\r' dropped). A line that ends in
// '\\' takes in the next one (several, when they end so too), also inside a comment; at
// the end of the file the line just ends.
std::vector<SourceLine> readLines(std::string_view source);

// Lines [first, last) of the warrior: with a ';redcode' line, the text after
// it up to the next one, otherwise every line.
struct LineRange {
    std::size_t first = 0;
    std::size_t last = 0;
};
LineRange redcodeSection(const std::vector<SourceLine>& lines);

// What ';name' and ';author' lines say, read up to the end of the section (before its
// ';redcode' line too); the last of each counts. Blanks or tabs may follow the ';'; the
// keyword is a whole word; the text after it keeps its trailing blanks.
struct HeaderComments {
    bool hasName = false;
    std::string name;
    bool hasAuthor = false;
    std::string author;
};
HeaderComments readHeaderComments(const std::vector<SourceLine>& lines, LineRange section);

// True for an ';assert' line (written as ';name' may be), with `expression` its tokens.
bool assertExpression(std::string_view text, std::vector<Token>& expression);

// The section's lines that hold tokens or an ';assert'.
std::vector<SourceStatement> readSection(const std::vector<SourceLine>& lines, LineRange section);

}  // namespace mars
