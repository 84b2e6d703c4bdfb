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

// Matches ";keyword" at the start of a comment line, case-insensitively; returns the rest.
bool commentKeyword(std::string_view line, std::string_view keyword, std::string_view& rest) {
    std::string_view text = trimLeft(line);
    if (text.empty() || text.front() != ';') return false;
    text.remove_prefix(1);
    if (text.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
    }
    rest = text.substr(keyword.size());
    return true;
}

// ";redcode" at the start of a line (after blanks), in any case, not followed by a
// letter or digit: ";redcode-94" counts, ";redcode94" does not.
bool isRedcodeLine(std::string_view line) {
    std::string_view rest;
    if (!commentKeyword(line, "redcode", rest)) return false;
    return rest.empty() || !std::isalnum(static_cast<unsigned char>(rest.front()));
}

}  // namespace

std::vector<SourceLine> readLines(std::string_view source) {
    std::vector<SourceLine> lines;
    for (std::size_t start = 0; start <= source.size();) {
        std::size_t newline = source.find('\n', start);
        if (newline == std::string_view::npos) newline = source.size();
        std::string_view text = source.substr(start, newline - start);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        lines.push_back({static_cast<int>(lines.size() + 1), std::string(text)});
        start = newline + 1;
        if (newline == source.size()) break;
    }
    return lines;
}

HeaderComments readHeaderComments(const std::vector<SourceLine>& lines) {
    HeaderComments header;
    for (const SourceLine& line : lines) {
        std::string_view rest;
        if (commentKeyword(line.text, "name", rest)) {
            header.hasName = true;
            header.name = std::string(trimLeft(rest));
        } else if (commentKeyword(line.text, "author", rest)) {
            header.hasAuthor = true;
            header.author = std::string(trimLeft(rest));
        }
    }
    return header;
}

bool assertExpression(std::string_view text, std::vector<Token>& expression) {
    std::string_view rest;
    if (!commentKeyword(text, "assert", rest)) return false;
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
