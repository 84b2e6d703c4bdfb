// Test helper: instruction shapes written as text ("mov.i (<>{) -4..0, < 1") and a matcher
// that checks a run of appended instructions against a tree of shapes, options and repeats.
#pragma once

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "warrior/instruction.h"
#include "warrior/vocabulary.h"

namespace shapes {

using tessaro::Instruction;

// What a value may refer to besides the shape's own variables.
struct Environment {
    // Bounds a value written as H to -halfCore..halfCore, and is also what the name H stands for
    // inside an expression.
    int halfCore = 0;
    // The name E in expressions; a value written as 2E spans twice this on both sides of zero, so
    // 5 gives -10..10.
    int evoLen = 0;
    int step = 0;
    // Gives the bound for values written as R, looked up by the opcode of the instruction being
    // matched.
    tessaro::FieldRanges ranges;
};

using Bindings = std::map<std::string, long long>;
using Domains = std::map<std::string, std::pair<long long, long long>>;

// ---- a tiny linear expression language: integers, names, + - *, parentheses -------------

class Expression {
public:
    // The text is kept as it is and parsed again at each evaluation. The parser skips no spaces,
    // so "x + 1" never evaluates while "x+1" does.
    explicit Expression(std::string text) : text_(std::move(text)) {}

    // Value with the given names; nullopt when a name is unknown.
    std::optional<long long> evaluate(const std::map<std::string, long long>& names) const {
        // The cursor, name table and failure flag are mutable members that the parse functions
        // share, so they must be reset here first. One Expression must therefore not be evaluated
        // from two threads at once.
        pos_ = 0;
        names_ = &names;
        failed_ = false;
        const long long v = parseSum();
        // Text left over after a complete sum is a failure too: "2x" stops after the 2, because a
        // product needs its *. Callers get the same nullopt for bad syntax as for an unknown name.
        if (failed_ || pos_ != text_.size()) return std::nullopt;
        return v;
    }

    // Names used by the expression.
    std::vector<std::string> names() const {
        // Names come in order of appearance with duplicates kept. This scan ignores syntax, so it
        // also works on text that evaluate rejects.
        std::vector<std::string> result;
        for (std::size_t i = 0; i < text_.size();) {
            if (std::isalpha(static_cast<unsigned char>(text_[i]))) {
                std::size_t j = i;
                while (j < text_.size() && std::isalnum(static_cast<unsigned char>(text_[j]))) ++j;
                result.push_back(text_.substr(i, j - i));
                i = j;
            } else {
                ++i;
            }
        }
        return result;
    }

private:
    // Lowest precedence level. The loop folds from the left, so "5-2-1" is (5-2)-1 = 2.
    long long parseSum() const {
        long long v = parseProduct();
        while (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
            const char op = text_[pos_++];
            const long long r = parseProduct();
            v = op == '+' ? v + r : v - r;
        }
        return v;
    }
    // Binds tighter than a sum because parseSum takes whole products as its operands: "2+3*4" is
    // 14.
    long long parseProduct() const {
        long long v = parseFactor();
        while (pos_ < text_.size() && text_[pos_] == '*') {
            ++pos_;
            v *= parseFactor();
        }
        return v;
    }
    // Handles a signed factor, a parenthesis, a number or a name. Errors only set failed_ and
    // return 0, so the callers need no checks and evaluate discards the result at the end.
    long long parseFactor() const {
        if (pos_ >= text_.size()) {
            failed_ = true;
            return 0;
        }
        const char c = text_[pos_];
        if (c == '-') {
            ++pos_;
            // The minus applies to the next factor alone, so "-x*2" is (-x)*2; the recursion also
            // accepts "--3".
            return -parseFactor();
        }
        if (c == '(') {
            ++pos_;
            const long long v = parseSum();
            if (pos_ < text_.size() && text_[pos_] == ')') ++pos_; else failed_ = true;
            return v;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            long long v = 0;
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                v = v * 10 + (text_[pos_++] - '0');
            }
            return v;
        }
        if (std::isalpha(static_cast<unsigned char>(c))) {
            std::size_t j = pos_;
            while (j < text_.size() && std::isalnum(static_cast<unsigned char>(text_[j]))) ++j;
            const std::string name = text_.substr(pos_, j - pos_);
            pos_ = j;
            const auto it = names_->find(name);
            if (it == names_->end()) {
                // An unknown name is how matchExact learns that a variable is still unbound, so it
                // has to be reported and not taken as 0.
                failed_ = true;
                return 0;
            }
            return it->second;
        }
        failed_ = true;
        return 0;
    }

    std::string text_;
    mutable std::size_t pos_ = 0;
    mutable const std::map<std::string, long long>* names_ = nullptr;
    mutable bool failed_ = false;
};

// ---- one instruction shape ------------------------------------------------------------------

struct ValuePattern {
    // Centered uses only the centered text, Range needs both low and high, and Exact keeps its
    // expression in low and leaves high empty.
    enum Kind { Centered, Range, Exact } kind = Exact;
    std::string centered;  // "H", "2E" or "R"
    std::optional<Expression> low, high;
};

// The lists are sets of accepted numbers, and an instruction has to be in all three before its
// values are looked at.
struct InstructionShape {
    std::vector<int> opcodes;  // accepted entries
    std::vector<int> aModes, bModes;
    ValuePattern aValue, bValue;
    std::string text;
};

// Mode numbers start at 1 in the order of this string, so $ is 1 and * is 8. They are compared
// directly with aMode and bMode of an instruction.
inline int modeIndex(char c) {
    const std::string modes = "$@#<>{}*";
    const auto p = modes.find(c);
    if (p == std::string::npos) throw std::invalid_argument(std::string("mode ") + c);
    return static_cast<int>(p) + 1;
}

// Accepts ? for all eight modes, a group in parentheses, or one character. "(<>{)" gives {4, 5,
// 6}; an empty "()" is too short for a group and throws.
inline std::vector<int> parseModes(const std::string& token) {
    if (token == "?") return {1, 2, 3, 4, 5, 6, 7, 8};
    if (token.size() > 2 && token.front() == '(' && token.back() == ')') {
        std::vector<int> result;
        for (std::size_t i = 1; i + 1 < token.size(); ++i) result.push_back(modeIndex(token[i]));
        return result;
    }
    if (token.size() != 1) throw std::invalid_argument("modes " + token);
    return {modeIndex(token[0])};
}

inline std::vector<int> parseOpcodes(const std::string& token) {
    // The two group names stand for fixed entry numbers. They do not overlap, and entry 10 is in
    // neither, so it has to be named by its text.
    if (token == "NJ") return {1, 2, 11, 3, 4, 5};
    if (token == "J") return {6, 7, 8, 12, 9};
    // "text" names the lowest entry with that text; "text#n" names entry n (checked).
    std::string text = token;
    // Zero means that no entry was forced, which works because entries are counted from 1.
    int forced = 0;
    if (const auto hash = token.find('#'); hash != std::string::npos) {
        text = token.substr(0, hash);
        forced = std::stoi(token.substr(hash + 1));
    }
    std::string padded = text;
    // Table texts are compared at a width of six, so "mov.i" needs one trailing space to be found.
    padded.resize(6, ' ');
    for (int i = 1; i <= tessaro::opcodeCount; ++i) {
        // A forced number is accepted only if that entry also has the given text. Otherwise the
        // loop runs out and the shape throws, which catches a wrong number in a test.
        if (tessaro::opcodeText(i) == padded && (forced == 0 || forced == i)) return {i};
    }
    throw std::invalid_argument("opcode " + token);
}

inline ValuePattern parseValue(const std::string& token) {
    ValuePattern v;
    // These whole tokens must be tested before expressions. "H" alone means the range around zero,
    // while "H-1" falls through and becomes an exact value computed from halfCore.
    if (token == "H" || token == "2E" || token == "R") {
        v.kind = ValuePattern::Centered;
        v.centered = token;
        return v;
    }
    // A range "a..b" (the first ".." that is not part of an expression).
    if (const auto dots = token.find(".."); dots != std::string::npos) {
        v.kind = ValuePattern::Range;
        v.low.emplace(token.substr(0, dots));
        // Skips both dots: "-4..0" splits into the expressions "-4" and "0".
        v.high.emplace(token.substr(dots + 2));
        return v;
    }
    v.kind = ValuePattern::Exact;
    v.low.emplace(token);
    return v;
}

// "op amode avalue, bmode bvalue"; centered values are written H, 2E, R.
inline InstructionShape parseShape(const std::string& text) {
    InstructionShape shape;
    shape.text = text;
    const auto comma = text.find(", ");
    if (comma == std::string::npos) throw std::invalid_argument("shape " + text);
    // Splits at spaces and drops empty parts, so extra spaces between tokens do no harm, but a
    // value expression may not contain any.
    auto split = [](const std::string& s) {
        std::vector<std::string> parts;
        std::size_t i = 0;
        while (i < s.size()) {
            while (i < s.size() && s[i] == ' ') ++i;
            std::size_t j = i;
            while (j < s.size() && s[j] != ' ') ++j;
            if (j > i) parts.push_back(s.substr(i, j - i));
            i = j;
        }
        return parts;
    };
    const auto a = split(text.substr(0, comma));
    const auto b = split(text.substr(comma + 2));
    // The example "mov.i (<>{) -4..0, < 1" gives three parts before the comma and two after it.
    // Any other count is a mistake in the test's own text and throws.
    if (a.size() != 3 || b.size() != 2) throw std::invalid_argument("shape " + text);
    shape.opcodes = parseOpcodes(a[0]);
    shape.aModes = parseModes(a[1]);
    shape.aValue = parseValue(a[2]);
    shape.bModes = parseModes(b[0]);
    shape.bValue = parseValue(b[1]);
    return shape;
}

// ---- matching -------------------------------------------------------------------------------

struct Matcher {
    // Both members are references, so the environment and the domains have to outlive the matcher.
    const Environment& env;
    const Domains& domains;

    std::map<std::string, long long> namesWith(const Bindings& bindings) const {
        std::map<std::string, long long> names(bindings.begin(), bindings.end());
        // Set after the bindings are copied, so step, E and H win over a bound variable of the
        // same name.
        names["step"] = env.step;
        names["E"] = env.evoLen;
        names["H"] = env.halfCore;
        return names;
    }

    // Evaluates an expression, binding at most one unbound domain variable from the actual
    // value (the expressions are linear in it). Returns false when it cannot match.
    bool matchExact(const Expression& e, long long actual, Bindings& bindings) const {
        auto names = namesWith(bindings);
        // With every name known this is a plain comparison and binds nothing.
        if (auto v = e.evaluate(names)) return *v == actual;
        std::string unbound;
        for (const auto& n : e.names()) {
            if (!names.count(n)) unbound = n;
        }
        const auto domain = domains.find(unbound);
        // An expression with bad syntax also ends here: it has no value although no name is
        // unbound, so unbound is empty.
        if (unbound.empty() || domain == domains.end()) throw std::invalid_argument("unknown name " + unbound);
        names[unbound] = 0;
        // For a linear expression the value at 0 is the constant and the step from 0 to 1 is the
        // factor. With "2*x+3" and actual 11, b is 3, a is 5-3 = 2 and x is (11-3)/2 = 4.
        const long long b = *e.evaluate(names);
        names[unbound] = 1;
        const long long a = *e.evaluate(names) - b;
        // A factor of zero, as in "x-x", leaves the variable undetermined and would divide by
        // zero. A remainder means that no whole number fits: actual 10 leaves 7 for 2*x.
        if (a == 0 || (actual - b) % a != 0) return false;
        const long long x = (actual - b) / a;
        // Both ends of the domain are allowed values.
        if (x < domain->second.first || x > domain->second.second) return false;
        bindings[unbound] = x;
        return true;
    }

    // Only an Exact pattern can bind a variable; the other two kinds just test limits, both ends
    // included.
    bool matchValue(const ValuePattern& p, int opcode, long long actual, Bindings& bindings) const {
        switch (p.kind) {
        case ValuePattern::Centered: {
            long long r = 0;
            if (p.centered == "H") r = env.halfCore;
            else if (p.centered == "2E") r = 2LL * env.evoLen;
            else r = env.ranges.valueRange(opcode);
            return actual >= -r && actual <= r;
        }
        case ValuePattern::Range: {
            const auto names = namesWith(bindings);
            const auto lo = p.low->evaluate(names);
            const auto hi = p.high->evaluate(names);
            // A range cannot determine a variable, so its names must be bound already. An unbound
            // one is an error in the shape and throws instead of failing to match.
            if (!lo || !hi) throw std::invalid_argument("range needs bound names");
            return actual >= *lo && actual <= *hi;
        }
        case ValuePattern::Exact: return matchExact(*p.low, actual, bindings);
        }
        return false;
    }

    bool matchInstruction(const InstructionShape& s, const Instruction& in, Bindings& bindings) const {
        auto has = [](const std::vector<int>& set, int v) {
            for (int x : set) if (x == v) return true;
            return false;
        };
        if (!has(s.opcodes, in.opcode) || !has(s.aModes, in.aMode) || !has(s.bModes, in.bMode)) return false;
        // Work on a copy, so that a variable bound by the A value is dropped again when the B
        // value fails.
        Bindings trial = bindings;
        // A goes before B: a B range may use a variable that the A value has just bound, but not
        // the other way round.
        if (!matchValue(s.aValue, in.opcode, in.aValue, trial)) return false;
        if (!matchValue(s.bValue, in.opcode, in.bValue, trial)) return false;
        bindings = std::move(trial);
        return true;
    }
};

// A tree of shapes: a single instruction, a sequence, alternatives, an option, or a repeat.
struct Node {
    enum Kind { One, Seq, Alt, Repeat } kind = One;
    // Used by One only; the other kinds work through children.
    InstructionShape shape;
    std::vector<Node> children;
    int minCount = 0, maxCount = 0;  // Repeat of children[0]
};

// The text is parsed while the tree is built, so a malformed shape throws before any matching
// starts.
inline Node one(const std::string& text) {
    Node n;
    n.kind = Node::One;
    n.shape = parseShape(text);
    return n;
}
inline Node seq(std::vector<Node> children) {
    Node n;
    n.kind = Node::Seq;
    n.children = std::move(children);
    return n;
}
inline Node alt(std::vector<Node> children) {
    Node n;
    n.kind = Node::Alt;
    n.children = std::move(children);
    return n;
}
inline Node repeat(int low, int high, Node child) {
    Node n;
    n.kind = Node::Repeat;
    n.children.push_back(std::move(child));
    n.minCount = low;
    n.maxCount = high;
    return n;
}
// As a repeat of 0 to 1, it first tries to go on without the child and takes the child only if
// that fails.
inline Node optional(Node child) { return repeat(0, 1, std::move(child)); }
// An empty sequence uses up no instruction and goes straight to what follows, which makes it
// usable as an empty alternative.
inline Node nothing() { return seq({}); }

using Continuation = std::function<bool(std::size_t, const Bindings&)>;

// Backtracking search: next stands for everything after this node, and the result is true only if
// the node and all of next match. A false from far behind thus returns to the latest open choice,
// which tries its next possibility.
inline bool matchNode(const Matcher& m, const Node& node, const std::vector<Instruction>& code, std::size_t pos,
                      const Bindings& bindings, const Continuation& next) {
    switch (node.kind) {
    case Node::One: {
        if (pos >= code.size()) return false;
        Bindings b = bindings;
        if (!m.matchInstruction(node.shape, code[pos], b)) return false;
        return next(pos + 1, b);
    }
    case Node::Seq: {
        // Being a std::function lets step call itself. It is captured by reference, which holds
        // because all continuations are called before this frame returns.
        std::function<bool(std::size_t, std::size_t, const Bindings&)> step =
            [&](std::size_t i, std::size_t p, const Bindings& b) -> bool {
            if (i == node.children.size()) return next(p, b);
            return matchNode(m, node.children[i], code, p, b,
                             [&, i](std::size_t q, const Bindings& c) { return step(i + 1, q, c); });
        };
        return step(0, pos, bindings);
    }
    case Node::Alt:
        for (const Node& child : node.children) {
            // Variables bound inside one alternative do not leak into another.
            if (matchNode(m, child, code, pos, bindings, next)) return true;
        }
        return false;
    case Node::Repeat: {
        std::function<bool(int, std::size_t, const Bindings&)> step = [&](int count, std::size_t p,
                                                                          const Bindings& b) -> bool {
            // The shortest repeat is tried first, and another repetition is added only when the
            // rest of the tree fails from here.
            if (count >= node.minCount && next(p, b)) return true;
            // This limit also ends the repeat of a child that uses up no instruction and so never
            // advances p.
            if (count == node.maxCount) return false;
            // Each repetition draws its own variables afresh.
            Bindings fresh = b;
            // A variable bound before the repeat is erased as well, so a repetition cannot refer
            // to it.
            for (const auto& d : m.domains) fresh.erase(d.first);
            // The child's bindings are ignored and b is passed on, so what follows the repeat sees
            // the same variables as before it.
            return matchNode(m, node.children[0], code, p, fresh,
                             [&, count](std::size_t q, const Bindings&) { return step(count + 1, q, b); });
        };
        return step(0, pos, bindings);
    }
    }
    return false;
}

// True when the whole run of instructions matches the tree.
inline bool matches(const Node& tree, const std::vector<Instruction>& code, const Environment& env,
                    const Domains& domains = {}) {
    const Matcher m{env, domains};
    // The last continuation accepts only the end of the code. Without it, a tree that fits just
    // the first instructions would count as a match.
    return matchNode(m, tree, code, 0, Bindings{},
                     [&](std::size_t p, const Bindings&) { return p == code.size(); });
}

// The instructions as text, for failure messages.
inline std::string describe(const std::vector<Instruction>& code) {
    std::string s;
    for (const Instruction& in : code) {
        s += std::string(tessaro::opcodeText(in.opcode)) + " " + std::string(tessaro::modeText(in.aMode)) + " " +
             std::to_string(in.aValue) + ", " + std::string(tessaro::modeText(in.bMode)) + " " +
             std::to_string(in.bValue) + " / ";
    }
    return s;
}

}  // namespace shapes
