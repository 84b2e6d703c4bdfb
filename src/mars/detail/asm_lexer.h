// Tokens of one Redcode source line: names, numbers and operator symbols.
// The lexer never fails; characters it does not know become one-character symbols.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mars {

enum class TokenKind : std::uint8_t { Name, Number, Symbol };

struct Token {
    TokenKind kind = TokenKind::Symbol;
    std::string text;         // as written (symbols: "==", "<", ",", ...)
    std::int64_t number = 0;  // numbers: the value, saturated just above the 32-bit range
    std::size_t offset = 0;   // where it starts in the text split
};

// The value of a run of decimal digits, saturated just above the 32-bit range.
std::int64_t digitsValue(std::string_view digits);

// Splits one line (without its comment) into tokens. Blanks separate tokens.
std::vector<Token> tokenizeLine(std::string_view line);

// The line without a trailing ';' comment.
std::string_view stripComment(std::string_view line);

// Case-insensitive comparison of a name with an upper-case keyword.
bool sameKeyword(std::string_view name, std::string_view upperKeyword);

}  // namespace mars
