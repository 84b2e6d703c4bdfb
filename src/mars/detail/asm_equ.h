// EQU text and FOR counters: what a name on a line stands for while the expansion reads it.
// The EQU table, the counters current in the FOR blocks being expanded, and substitution.
#pragma once

#include <set>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mars/detail/asm_lexer.h"

namespace mars {

// A text of one or more lines of tokens: an EQU's text, or a line after substitution.
using TokenLines = std::vector<std::vector<Token>>;

// The counters of the FOR blocks being expanded, innermost last, and every name a FOR has
// used as its counter.
class ForCounters {
public:
    void declare(const std::string& name) { names_.insert(name); }
    void enter(const std::string& name, int value) { current_.emplace_back(name, value); }
    void leave() { current_.pop_back(); }

    // The value of a counter current here, or nullptr.
    const int* valueOf(std::string_view name) const;
    bool wasDeclared(std::string_view name) const { return names_.count(name) > 0; }

    // `text` with "&counter" replaced by the counter's value in two digits, joined to the text
    // around it ("x&i" is "x01"); counter names themselves are left.
    std::string joined(std::string_view text) const;

private:
    std::vector<std::pair<std::string, int>> current_;
    std::set<std::string, std::less<>> names_;
};

// EQU names and their texts, as far as the expansion has read. An EQU is known from its
// line on; "EQU text" without a name continues the names of the EQU line just before.
class EquTable {
public:
    const TokenLines* find(std::string_view name) const;
    bool defines(std::string_view name) const { return find(name) != nullptr; }

    // Starts the text of `name`; a following label-less EQU line continues it.
    void define(const std::string& name, std::vector<Token> text);
    // Adds a line to the names the EQU just before defined; false when there are none.
    bool continueLast(const std::vector<Token>& text);
    // A line that is no EQU: the next label-less EQU has nothing to continue.
    void closeDefinition() { continued_.clear(); }
    bool defining() const { return !continued_.empty(); }

    // Appends `tokens` to lines.back() with EQU names replaced by their text (a multi-line
    // EQU continues on new lines) and then counters current in `counters` by their values.
    // False with `message` for recursion or a line grown too long.
    bool substitute(const std::vector<Token>& tokens, const ForCounters& counters, TokenLines& lines,
                    std::string& message) const;

private:
    bool substituteEqus(const std::vector<Token>& tokens, TokenLines& lines, int depth, std::string& message,
                        std::size_t& total) const;

    std::map<std::string, TokenLines, std::less<>> texts_;
    std::vector<std::string> continued_;
};

}  // namespace mars
