// Recursive-descent evaluation of Redcode operand expressions.
// Every intermediate value is checked against the 32-bit range.
#include "mars/detail/asm_expression.h"

#include <cctype>
#include <utility>

namespace mars {

namespace {

// Values whose magnitude needs more than 32 bits are refused.
constexpr std::int64_t kMaxValue = (std::int64_t{1} << 32) - 1;
// The range is symmetric, from -4294967295 to 4294967295, so negating a value that is in range
// can't take it out of range.
constexpr std::int64_t kMinValue = -kMaxValue;
// Bounds the recursion of parseUnary. The outermost operand takes one level and each unary sign,
// parenthesis or assignment around an operand adds another, so 199 nested parentheses pass and 200
// are refused.
constexpr int kMaxNesting = 200;

// Cursor over tokens[pos, end) that evaluates while it reads, without building a tree. After a
// failure the numbers returned mean nothing; callers test failed() before using them.
struct Parser {
    const std::vector<Token>& tokens;
    std::size_t pos;
    std::size_t end;
    const NameResolver& resolve;
    Registers* registers;
    std::string error;
    int depth = 0;

    // An empty message means success, so every failure needs a text that isn't empty.
    bool failed() const { return !error.empty(); }
    bool fail(std::string message) {
        // The first error is kept; later ones are usually consequences of it.
        if (error.empty()) error = std::move(message);
        return false;
    }
    bool atSymbol(std::string_view symbol) const {
        return pos < end && tokens[pos].kind == TokenKind::Symbol && tokens[pos].text == symbol;
    }
    bool checkRange(std::int64_t value) {
        if (value < kMinValue || value > kMaxValue) return fail("value out of range (beyond 32 bits)");
        return true;
    }

    // Binary operators and their precedence: * / % bind tightest, then + -, then the six
    // comparisons (one level), then &&, then ||. 0 means "not a binary operator".
    int precedenceAt() const {
        if (pos >= end || tokens[pos].kind != TokenKind::Symbol) return 0;
        const std::string& op = tokens[pos].text;
        if (op == "*" || op == "/" || op == "%") return 5;
        if (op == "+" || op == "-") return 4;
        if (op == "==" || op == "!=" || op == "<" || op == ">" || op == "<=" || op == ">=") return 3;
        if (op == "&&") return 2;
        if (op == "||") return 1;
        return 0;
    }

    // Both operands are already evaluated here, so && and || don't short-circuit: 0 && 1/0 is
    // still a division by zero, and an assignment on the right takes effect even when the left
    // side decides the result.
    std::int64_t apply(const std::string& op, std::int64_t left, std::int64_t right) {
        if (op == "*") {
            // Both operands fit in 33 bits, so the product is exact in 128 bits.
            __int128 product = static_cast<__int128>(left) * right;
            if (product < kMinValue || product > kMaxValue) {
                fail("value out of range (beyond 32 bits)");
                return 0;
            }
            return static_cast<std::int64_t>(product);
        }
        if (op == "/" || op == "%") {
            if (right == 0) {
                fail("Division by zero");
                return 0;
            }
            // Truncates toward zero, and the remainder takes the sign of the left operand: -7/2 is
            // -3 and -7%2 is -1. Neither result can exceed the left operand in magnitude, so no
            // range check follows.
            return op == "/" ? left / right : left % right;
        }
        std::int64_t value = 0;
        // Operands are within the 32-bit magnitude limit, so the 64-bit sum or difference can't
        // overflow and checking it afterwards is enough.
        if (op == "+") value = left + right;
        else if (op == "-") value = left - right;
        else if (op == "==") value = left == right;
        else if (op == "!=") value = left != right;
        else if (op == "<") value = left < right;
        else if (op == ">") value = left > right;
        else if (op == "<=") value = left <= right;
        else if (op == ">=") value = left >= right;
        else if (op == "&&") value = (left != 0 && right != 0);
        else value = (left != 0 || right != 0);
        checkRange(value);
        return value;
    }

    // The reference's evaluation order: operands and operators go on two stacks. An incoming
    // operator first applies the stacked operators that bind more tightly than it, one per
    // level while the levels get looser (stopping at the first that does not), or else, when
    // the top one binds equally, that one alone; then it is pushed. At the end the stack is applied from the top down. So 1-2-3 is -4 and
    // 2*3+4 is 10 as usual, but 1-2*3-4 is 1-(6-4) = -1 and 1<2*3==1 is 1<(6==1) = 0.
    std::int64_t parseOr() {
        std::vector<std::int64_t> values;
        std::vector<std::pair<std::string, int>> operators;
        // Needs one more value than there are operators, which holds whenever an operand has just
        // been pushed. The right operand is on top and comes off first; the result replaces the
        // left one.
        auto reduceTop = [&] {
            std::int64_t right = values.back();
            values.pop_back();
            std::int64_t left = values.back();
            values.back() = apply(operators.back().first, left, right);
            operators.pop_back();
        };
        values.push_back(parseUnary());
        while (!failed()) {
            int precedence = precedenceAt();
            // Anything that is no binary operator ends this expression, such as a closing
            // parenthesis. The caller decides whether that token may stand there.
            if (precedence == 0) break;
            if (!operators.empty() && operators.back().second > precedence) {
                // Starts one above the top level so the first reduction passes the test below.
                // Lowering it each time then stops at a second operator of the same level. In
                // 1-2*3-4==5, the == finds two minus signs stacked and applies only the upper one
                // (6-4 = 2); the end then gives 2==5 = 0 and 1-0 = 1.
                int last = operators.back().second + 1;
                while (!failed() && !operators.empty() && operators.back().second > precedence &&
                       operators.back().second < last) {
                    last = operators.back().second;
                    reduceTop();
                }
            } else if (!operators.empty() && operators.back().second == precedence) {
                reduceTop();
            }
            operators.emplace_back(tokens[pos++].text, precedence);
            values.push_back(parseUnary());
        }
        while (!failed() && !operators.empty()) reduceTop();
        return failed() ? 0 : values.back();
    }
    std::int64_t parseUnary() {
        // The early return leaves depth raised, which does no harm because the error ends the
        // whole parse.
        if (++depth > kMaxNesting) {
            fail("expression nested too deeply");
            return 0;
        }
        std::int64_t result = 0;
        // The operand is read by recursion, so signs can be chained and bind tighter than any
        // binary operator: -2*3 is (-2)*3.
        if (atSymbol("-") || atSymbol("+") || atSymbol("!")) {
            char op = tokens[pos++].text[0];
            std::int64_t operand = parseUnary();
            result = op == '-' ? -operand : op == '+' ? operand : (operand == 0 ? 1 : 0);
            if (!failed()) checkRange(result);
        } else {
            result = parsePrimary();
        }
        --depth;
        return result;
    }
    std::int64_t parsePrimary() {
        if (pos >= end) {
            fail("missing value in expression");
            return 0;
        }
        const Token& token = tokens[pos];
        if (token.kind == TokenKind::Number) {
            ++pos;
            if (!checkRange(token.number)) return 0;
            return token.number;
        }
        if (token.kind == TokenKind::Name) {
            ++pos;
            std::int64_t value = 0;
            std::string message;
            bool letter = registers != nullptr && token.text.size() == 1 &&
                          std::isalpha(static_cast<unsigned char>(token.text[0]));
            bool assigned = atSymbol("=");
            // With "=" following, the resolver isn't asked, so a letter that is also a label still
            // has its variable assigned. Without it, a letter the resolver knows falls through to
            // the ordinary lookup below.
            if (letter && (assigned || !resolve(token.text, value, message))) {
                std::int64_t& slot = registers->values[std::tolower(static_cast<unsigned char>(token.text[0])) - 'a'];
                if (assigned) {
                    ++pos;
                    // Takes everything up to the end or an unmatched closing parenthesis, so
                    // 2*a=3+1 stores 4 in a and gives 8. The store remains even if a later part of
                    // the expression fails; if this right side fails, 0 is stored.
                    slot = parseOr();
                }
                return failed() ? 0 : slot;
            }
            if (assigned) {
                fail("Bad expression");
                return 0;
            }
            if (!resolve(token.text, value, message)) {
                fail(message.empty() ? "undefined symbol '" + token.text + "'" : message);
                return 0;
            }
            checkRange(value);
            return value;
        }
        if (atSymbol("(")) {
            ++pos;
            // The nested call has its own stacks, so operators outside the parentheses can't be
            // applied to values inside them.
            std::int64_t value = parseOr();
            if (failed()) return 0;
            if (!atSymbol(")")) {
                fail("missing ')' in expression");
                return 0;
            }
            ++pos;
            return value;
        }
        // A '&' left over joins no FOR counter here.
        fail(token.text == "&" ? "Improper placement of '&'" : "unexpected '" + token.text + "' in expression");
        return 0;
    }
};

}  // namespace

// Requires end to be no larger than tokens.size(). Variables assigned here stay in the caller's
// registers, so later calls given the same registers see them.
ExpressionResult evaluateExpression(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                                    const NameResolver& resolve, Registers* registers) {
    ExpressionResult result;
    if (begin >= end) {
        result.error = "missing expression";
        return result;
    }
    Parser parser{tokens, begin, end, resolve, registers, {}};
    std::int64_t value = parser.parseOr();
    // parseOr stops quietly at a token it can't use, so leftovers such as the second number in "1
    // 2" are caught here.
    if (!parser.failed() && parser.pos != end) {
        const std::string& text = tokens[parser.pos].text;
        parser.fail(text == "&" ? "Improper placement of '&'" : "unexpected '" + text + "' in expression");
    }
    if (parser.failed()) {
        result.error = parser.error;
        return result;
    }
    result.ok = true;
    result.value = value;
    return result;
}

}  // namespace mars
