// EQU text and FOR counters: what a name on a line stands for while the expansion reads it.
// The EQU table, the counters current in the FOR blocks being expanded, and substitution.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mars/detail/asm_lexer.h"

namespace mars {

// A text of one or more lines of tokens: a line after substitution.
using TokenLines = std::vector<std::vector<Token>>;

// One line of an EQU's text, as written (after '&' joining where the EQU stands) and split.
struct EquLine {
    std::string text;
    std::vector<Token> tokens;
};
using EquText = std::vector<EquLine>;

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
    bool any() const { return !current_.empty(); }

    // `text` with "&counter" replaced by the counter's value in two digits, joined to the
    // name before it ("x&i" is "x01"); counter names themselves are left, and so is "&&".
    // False (text unchanged) when a '&counter' follows no name that starts with a letter or
    // '_' ("6&i", "(&i)", "#&i").
    bool join(std::string& text) const;

private:
    std::vector<std::pair<std::string, int>> current_;
    std::set<std::string, std::less<>> names_;
};

// EQU names and their texts, as far as the expansion has read. An EQU is known from its
// line on; "EQU text" without a name continues the names of the EQU line just before.
class EquTable {
public:
    const EquText* find(std::string_view name) const;
    bool defines(std::string_view name) const { return find(name) != nullptr; }

    // Starts the text of `name`; a following label-less EQU line continues it.
    void define(const std::string& name, EquLine text);
    // Adds a line to the names the EQU just before defined; false when there are none.
    bool continueLast(const EquLine& text);
    // A line that is no EQU: the next label-less EQU has nothing to continue.
    void closeDefinition() { continued_.clear(); }
    bool defining() const { return !continued_.empty(); }

    // How a line is substituted. Written text (a source line, or EQU text where it is used)
    // glues digits to what follows them, as the reference joins the line's text: "2 3" is
    // 23, "12k" with the counter k at 1 is 1201, "1 v" with v EQU 5 is 15 (a blank after a
    // substituted name still separates). Names whose EQU came after their use are replaced
    // without gluing.
    enum class Glue { Digits, None };

    // Appends `tokens` to lines.back() with EQU names replaced by their text (a multi-line
    // EQU continues on new lines; '&' in a text joins the counters current here) and
    // counters current in `counters` by their values. False with `message` for recursion,
    // a line grown too long or a misplaced '&'.
    bool substitute(const std::vector<Token>& tokens, const ForCounters& counters, Glue glue, TokenLines& lines,
                    std::string& message) const;

private:
    struct Pass;

    std::map<std::string, EquText, std::less<>> texts_;
    std::vector<std::string> continued_;
};

}  // namespace mars
