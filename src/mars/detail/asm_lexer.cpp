// Splitting Redcode lines into tokens.
// Numbers are decimal; names start with a letter or underscore.
#include "mars/detail/asm_lexer.h"

#include <cctype>

namespace mars {

namespace {

// The cast matters because isalpha is undefined for a negative argument, which a byte above 127
// gives where char is signed.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 2^33, that is 8589934592. Even at the cap one more step gives at most 85899345929, so the
// multiplication in digitsValue cannot overflow 64 bits.
constexpr std::int64_t kNumberCap = std::int64_t{1} << 33;

}  // namespace

// Cuts at the first ';' wherever it stands. The result is a view into the caller's text and lives
// no longer than it.
std::string_view stripComment(std::string_view line) {
    auto semicolon = line.find(';');
    if (semicolon != std::string_view::npos) line = line.substr(0, semicolon);
    return line;
}

bool sameKeyword(std::string_view name, std::string_view upperKeyword) {
    if (name.size() != upperKeyword.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The C locale's upper case, without a library call per letter (keywords are ASCII).
        const char c = name[i];
        // Only `name` is folded, so a keyword passed with a lower-case letter would never match.
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upperKeyword[i]) return false;
    }
    return true;
}

// Expects digits only, as nothing is checked here; an empty run gives 0.
std::int64_t digitsValue(std::string_view digits) {
    std::int64_t value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Capped at each digit rather than at the end: "99999999999" passes the cap at its tenth
        // digit and stays there.
        if (value > kNumberCap) value = kNumberCap;
    }
    return value;
}

std::vector<Token> tokenizeLine(std::string_view line) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token token;
        // An index into the very text passed in. ForExpansion cuts that text around a name by it,
        // so tokens and text must be kept as a pair.
        token.offset = i;
        if (isNameStart(c)) {
            std::size_t start = i;
            while (i < line.size() && isNameChar(line[i])) ++i;
            token.kind = TokenKind::Name;
            token.text = std::string(line.substr(start, i - start));
        } else if (isDigit(c)) {
            std::size_t start = i;
            while (i < line.size() && isDigit(line[i])) ++i;
            token.kind = TokenKind::Number;
            // A sign is never part of a number ("-5" is a symbol and 5), and "12ab" splits into
            // the number 12 and the name "ab".
            token.number = digitsValue(line.substr(start, i - start));
            token.text = std::string(line.substr(start, i - start));
        } else {
            token.kind = TokenKind::Symbol;
            static constexpr std::string_view twoChar[] = {"==", "!=", "<=", ">=", "&&", "||"};
            token.text = std::string(1, c);
            if (i + 1 < line.size()) {
                std::string_view pair = line.substr(i, 2);
                for (auto candidate : twoChar) {
                    if (pair == candidate) token.text = std::string(pair);
                }
            }
            // Moves on by one or two characters, so the loop always advances; "<==" gives "<=" and
            // then "=".
            i += token.text.size();
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

}  // namespace mars
