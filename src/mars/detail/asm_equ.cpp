// EQU definitions and text substitution, FOR counters and their '&' joining.
// Substitution works on tokens; '&' joining on a text, before it is split.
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

std::string twoDigits(int value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", value);
    return digits;
}

// Digits glued to the number token `left` (the digits of `right` appended).
void glueDigits(Token& left, const std::string& right) {
    left.text += right;
    left.number = digitsValue(left.text);
}

}  // namespace

const int* ForCounters::valueOf(std::string_view name) const {
    for (auto it = current_.rbegin(); it != current_.rend(); ++it) {
        if (it->first == name) return &it->second;
    }
    return nullptr;
}

bool ForCounters::join(std::string& text) const {
    for (const auto& [name, value] : current_) {  // outermost first
        const std::string digits = twoDigits(value);
        std::string replaced;
        for (std::size_t i = 0; i < text.size();) {
            const std::size_t after = i + 1 + name.size();
            const bool match = text[i] == '&' && (i == 0 || text[i - 1] != '&') &&
                               text.compare(i + 1, name.size(), name) == 0 &&
                               (after >= text.size() || !isNameChar(text[after]));
            if (!match) {
                replaced += text[i++];
                continue;
            }
            std::size_t start = i;
            while (start > 0 && isNameChar(text[start - 1])) --start;
            if (start == i || std::isdigit(static_cast<unsigned char>(text[start]))) return false;
            replaced += digits;
            i = after;
        }
        text = std::move(replaced);
    }
    return true;
}

const EquText* EquTable::find(std::string_view name) const {
    auto found = texts_.find(name);
    return found == texts_.end() ? nullptr : &found->second;
}

void EquTable::define(const std::string& name, EquLine text) {
    texts_[name] = {std::move(text)};
    continued_.push_back(name);
}

bool EquTable::continueLast(const EquLine& text) {
    for (const auto& name : continued_) texts_[name].push_back(text);
    return !continued_.empty();
}

// One substitution of a line: the table, the counters current, where the tokens go.
struct EquTable::Pass {
    const EquTable& table;
    const ForCounters& counters;
    Glue glue;
    TokenLines& lines;
    std::string& message;
    std::size_t total = 0;

    bool fail(std::string text) {
        message = std::move(text);
        return false;
    }

    bool append(Token token) {
        if (++total > kMaxLineTokens) {
            return fail("line too long (more than " + std::to_string(kMaxLineTokens) + " tokens, EQU text included)");
        }
        lines.back().push_back(std::move(token));
        return true;
    }

    // The tokens of one text: a line, or a line of EQU text. `gluable` is the number token
    // just written in this text, which following digits join.
    bool text(const std::vector<Token>& tokens, int depth) {
        std::size_t gluable = SIZE_MAX;  // index in lines.back(), or none
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            const std::size_t lineBefore = lines.size();
            const std::size_t sizeBefore = lines.back().size();
            const bool canGlue = glue == Glue::Digits && gluable != SIZE_MAX;
            const bool replaceable = token.kind == TokenKind::Name && !followsModifierDot(tokens, i);
            const EquText* equ = replaceable ? table.find(token.text) : nullptr;
            const int* counter = replaceable && equ == nullptr ? counters.valueOf(token.text) : nullptr;
            if (equ != nullptr) {
                if (depth >= kMaxEquDepth) return fail("recursive EQU '" + token.text + "'");
                for (std::size_t k = 0; k < equ->size(); ++k) {
                    if (k > 0) lines.emplace_back();
                    if (!equLine((*equ)[k], depth + 1)) return false;
                }
                // Digits just written join the text's first token when it is a number.
                if (canGlue && lines.size() >= lineBefore) {
                    auto& line = lines[lineBefore - 1];
                    if (line.size() > sizeBefore && line[sizeBefore].kind == TokenKind::Number) {
                        glueDigits(line[gluable], line[sizeBefore].text);
                        line.erase(line.begin() + static_cast<std::ptrdiff_t>(sizeBefore));
                    }
                }
                gluable = SIZE_MAX;
            } else if (counter != nullptr) {
                if (canGlue) {
                    glueDigits(lines.back()[gluable], twoDigits(*counter));
                } else {
                    Token value;
                    value.kind = TokenKind::Number;
                    value.number = *counter;
                    value.text = std::to_string(*counter);
                    value.offset = token.offset;
                    if (!append(std::move(value))) return false;
                }
                gluable = SIZE_MAX;
            } else if (token.kind == TokenKind::Number && canGlue) {
                glueDigits(lines.back()[gluable], token.text);
            } else {
                if (!append(token)) return false;
                gluable = token.kind == TokenKind::Number ? lines.back().size() - 1 : SIZE_MAX;
            }
        }
        return true;
    }

    // A line of EQU text where the name is used: a '&' in it joins the counters current here.
    bool equLine(const EquLine& line, int depth) {
        if (!counters.any() || line.text.find('&') == std::string::npos) return text(line.tokens, depth);
        std::string joined = line.text;
        if (!counters.join(joined)) return fail("Improper placement of '&'");
        return text(tokenizeLine(joined), depth);
    }
};

bool EquTable::substitute(const std::vector<Token>& tokens, const ForCounters& counters, Glue glue, TokenLines& lines,
                          std::string& message) const {
    lines.assign(1, {});
    Pass pass{*this, counters, glue, lines, message};
    return pass.text(tokens, 0);
}

}  // namespace mars
