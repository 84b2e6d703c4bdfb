// Source text into lines, the header comments read from them, and the lines of
// the ';redcode' section that the expansion works through.
#include "mars/detail/asm_source.h"

#include <cctype>

namespace mars {

namespace {

std::string_view trimLeft(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text;
}

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The comment text after the ';' that starts `line` (blanks before it allowed).
bool commentText(std::string_view line, std::string_view& text) {
    text = trimLeft(line);
    if (text.empty() || text.front() != ';') return false;
    text.remove_prefix(1);
    return true;
}

// `text` starts with `keyword` (given in lower case), in any case; `rest` is what follows.
bool startsWithKeyword(std::string_view text, std::string_view keyword, std::string_view& rest) {
    if (text.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
    }
    rest = text.substr(keyword.size());
    return true;
}

// A header comment: ";name", ";author" or ";assert", blanks or tabs allowed after the ';',
// as a whole word (";namesake" and ";assert0" are ordinary comments); returns the rest.
bool headerComment(std::string_view line, std::string_view keyword, std::string_view& rest) {
    std::string_view text;
    if (!commentText(line, text)) return false;
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    return startsWithKeyword(text, keyword, rest) && (rest.empty() || !isWordChar(rest.front()));
}

// ";redcode" at the start of a line (after blanks), in any case, not followed by a
// letter or digit: ";redcode-94" counts, ";redcode94" does not.
bool isRedcodeLine(std::string_view line) {
    std::string_view text;
    std::string_view rest;
    if (!commentText(line, text) || !startsWithKeyword(text, "redcode", rest)) return false;
    return rest.empty() || !std::isalnum(static_cast<unsigned char>(rest.front()));
}

}  // namespace

std::vector<SourceLine> readLines(std::string_view source) {
    std::vector<std::string_view> physical;
    for (std::size_t start = 0; start <= source.size();) {
        std::size_t newline = source.find('\n', start);
        if (newline == std::string_view::npos) newline = source.size();
        std::string_view text = source.substr(start, newline - start);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        physical.push_back(text);
        start = newline + 1;
        if (newline == source.size()) break;
    }
    std::vector<SourceLine> lines;
    for (std::size_t i = 0; i < physical.size(); ++i) {
        SourceLine line{static_cast<int>(i + 1), std::string(physical[i])};
        // A final '\' takes in the next line, comment or not; the end of the file ends the line.
        while (!line.text.empty() && line.text.back() == '\\') {
            line.text.pop_back();
            if (++i == physical.size()) break;
            line.text += physical[i];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

HeaderComments readHeaderComments(const std::vector<SourceLine>& lines, LineRange section) {
    HeaderComments header;
    for (std::size_t i = 0; i < section.last; ++i) {
        const SourceLine& line = lines[i];
        std::string_view rest;
        if (headerComment(line.text, "name", rest)) {
            header.hasName = true;
            header.name = std::string(trimLeft(rest));
        } else if (headerComment(line.text, "author", rest)) {
            header.hasAuthor = true;
            header.author = std::string(trimLeft(rest));
        }
    }
    return header;
}

bool assertExpression(std::string_view text, std::vector<Token>& expression) {
    std::string_view rest;
    if (!headerComment(text, "assert", rest)) return false;
    expression = tokenizeLine(stripComment(trimRight(rest)));
    return true;
}

LineRange redcodeSection(const std::vector<SourceLine>& lines) {
    std::size_t first = 0;
    std::size_t last = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isRedcodeLine(lines[i].text)) continue;
        if (first == 0) {
            first = i + 1;
        } else {
            last = i;
            break;
        }
    }
    if (first == 0) last = lines.size();
    return {first, last};
}

std::vector<SourceStatement> readSection(const std::vector<SourceLine>& lines, LineRange section) {
    std::vector<SourceStatement> body;
    for (std::size_t i = section.first; i < section.last; ++i) {
        const SourceLine& line = lines[i];
        std::vector<Token> tokens = tokenizeLine(stripComment(line.text));
        std::vector<Token> expression;
        if (tokens.empty() && !assertExpression(line.text, expression)) continue;
        body.push_back({line.number, line.text, std::move(tokens)});
    }
    return body;
}

}  // namespace mars
