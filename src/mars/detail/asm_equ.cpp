// EQU definitions and text substitution, FOR counters and their '&' joining.
// Substitution works on tokens; '&' joining on the line's text, before it is split.
#include "mars/detail/asm_equ.h"

#include <cctype>
#include <cstdio>

#include "mars/detail/asm_preprocessor.h"

namespace mars {

namespace {

// The name after "opcode." is a modifier: FOR counters and EQU names are not replaced there.
bool followsModifierDot(const std::vector<Token>& tokens, std::size_t i) {
    return i > 0 && tokens[i - 1].kind == TokenKind::Symbol && tokens[i - 1].text == ".";
}

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

}  // namespace

const int* ForCounters::valueOf(std::string_view name) const {
    for (auto it = current_.rbegin(); it != current_.rend(); ++it) {
        if (it->first == name) return &it->second;
    }
    return nullptr;
}

std::string ForCounters::joined(std::string_view line) const {
    std::string text(line);
    for (const auto& [name, value] : current_) {  // outermost first
        char digits[16];
        std::snprintf(digits, sizeof digits, "%02d", value);
        std::string replaced;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t after = i + 1 + name.size();
            const bool match = text[i] == '&' && text.compare(i + 1, name.size(), name) == 0 &&
                               (after >= text.size() || !isNameChar(text[after]));
            if (match) {
                replaced += digits;
                i = after;
            } else {
                replaced += text[i++];
            }
        }
        text = std::move(replaced);
    }
    return text;
}

const TokenLines* EquTable::find(std::string_view name) const {
    auto found = texts_.find(name);
    return found == texts_.end() ? nullptr : &found->second;
}

void EquTable::define(const std::string& name, std::vector<Token> text) {
    texts_[name] = {std::move(text)};
    continued_.push_back(name);
}

bool EquTable::continueLast(const std::vector<Token>& text) {
    for (const auto& name : continued_) texts_[name].push_back(text);
    return !continued_.empty();
}

bool EquTable::substituteEqus(const std::vector<Token>& tokens, TokenLines& lines, int depth, std::string& message,
                              std::size_t& total) const {
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const TokenLines* text =
            token.kind == TokenKind::Name && !followsModifierDot(tokens, i) ? find(token.text) : nullptr;
        if (text == nullptr) {
            if (++total > kMaxLineTokens) {
                message = "line too long (more than " + std::to_string(kMaxLineTokens) + " tokens, EQU text included)";
                return false;
            }
            lines.back().push_back(token);
            continue;
        }
        if (depth >= kMaxEquDepth) {
            message = "recursive EQU '" + token.text + "'";
            return false;
        }
        for (std::size_t k = 0; k < text->size(); ++k) {
            if (k > 0) lines.emplace_back();
            if (!substituteEqus((*text)[k], lines, depth + 1, message, total)) return false;
        }
    }
    return true;
}

bool EquTable::substitute(const std::vector<Token>& tokens, const ForCounters& counters, TokenLines& lines,
                          std::string& message) const {
    lines.assign(1, {});
    std::size_t total = 0;
    if (!substituteEqus(tokens, lines, 0, message, total)) return false;
    for (auto& piece : lines) {
        for (std::size_t i = 0; i < piece.size(); ++i) {
            Token& token = piece[i];
            if (token.kind != TokenKind::Name || followsModifierDot(piece, i)) continue;
            const int* current = counters.valueOf(token.text);
            if (current == nullptr) continue;
            token.kind = TokenKind::Number;
            token.number = *current;
            token.text = std::to_string(*current);
        }
    }
    return true;
}

}  // namespace mars
