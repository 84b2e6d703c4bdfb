// Recursive-descent evaluation of Redcode operand expressions.
// Every intermediate value is checked against the 32-bit range.
#include "mars/asm_expression.h"

namespace mars {

namespace {

// Values whose magnitude needs more than 32 bits are refused.
constexpr std::int64_t kMaxValue = (std::int64_t{1} << 32) - 1;
// The range is symmetric, so negating a value that lies in it cannot leave it.
constexpr std::int64_t kMinValue = -kMaxValue;
// Parentheses and prefix signs both count, since both recurse through parseUnary. The limit keeps
// a long run of "((((" or "----" from exhausting the call stack.
constexpr int kMaxNesting = 200;

// Parses the half-open token range from pos to end. Each method handles one precedence level and
// calls the next tighter one for its operands, from parseOr down to parsePrimary, which goes back
// to parseOr inside parentheses. A non-empty error is the failure flag: it stops the operator
// loops, and from then on the returned numbers mean nothing.
struct Parser {
    const std::vector<Token>& tokens;
    std::size_t pos;
    std::size_t end;
    const NameResolver& resolve;
    std::string error;
    int depth = 0;

    bool failed() const { return !error.empty(); }
    bool fail(std::string message) {
        // The first message is kept because it is nearest the cause; later ones may only follow
        // from it. Returning false lets checkRange report and refuse in one statement.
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

    std::int64_t parseOr() {
        std::int64_t left = parseAnd();
        while (!failed() && atSymbol("||")) {
            ++pos;
            // There is no short circuit: the right side must be parsed to consume its tokens, and
            // it is evaluated as well. "1 || 1/0" therefore fails with a division by zero.
            std::int64_t right = parseAnd();
            left = (left != 0 || right != 0) ? 1 : 0;
        }
        return left;
    }
    std::int64_t parseAnd() {
        std::int64_t left = parseComparison();
        while (!failed() && atSymbol("&&")) {
            ++pos;
            std::int64_t right = parseComparison();
            left = (left != 0 && right != 0) ? 1 : 0;
        }
        return left;
    }
    // The reference gives all six comparisons one precedence, grouped left to right.
    std::int64_t parseComparison() {
        std::int64_t left = parseSum();
        while (!failed() && (atSymbol("==") || atSymbol("!=") || atSymbol("<") || atSymbol(">") ||
                             atSymbol("<=") || atSymbol(">="))) {
            std::string op = tokens[pos++].text;
            std::int64_t right = parseSum();
            // Each result becomes the left operand of the next comparison: "3 > 2 > 1" first gives
            // 1, then 1 > 1 gives 0.
            bool result = op == "==" ? left == right
                        : op == "!=" ? left != right
                        : op == "<"  ? left < right
                        : op == ">"  ? left > right
                        : op == "<=" ? left <= right
                                     : left >= right;
            left = result ? 1 : 0;
        }
        return left;
    }
    std::int64_t parseSum() {
        std::int64_t left = parseProduct();
        while (!failed() && (atSymbol("+") || atSymbol("-"))) {
            bool plus = tokens[pos++].text == "+";
            std::int64_t right = parseProduct();
            // A failed operand can come back as a number outside the range, so it must not reach
            // the arithmetic below.
            if (failed()) return 0;
            // Both sides are below 2^32 in magnitude, so the 64-bit sum or difference is exact
            // before its range is checked.
            left = plus ? left + right : left - right;
            if (!checkRange(left)) return 0;
        }
        return left;
    }
    std::int64_t parseProduct() {
        std::int64_t left = parseUnary();
        while (!failed() && (atSymbol("*") || atSymbol("/") || atSymbol("%"))) {
            char op = tokens[pos++].text[0];
            std::int64_t right = parseUnary();
            if (failed()) return 0;
            if (op == '*') {
                // Both operands fit in 32 bits, so the product is exact in 128 bits.
                __int128 product = static_cast<__int128>(left) * right;
                // The test has to precede the narrowing: a product can exceed 64 bits, and a
                // wrapped value could land back inside the range.
                if (product < kMinValue || product > kMaxValue) {
                    fail("value out of range (beyond 32 bits)");
                    return 0;
                }
                left = static_cast<std::int64_t>(product);
            } else {
                if (right == 0) {
                    fail("Division by zero");
                    return 0;
                }
                // Division truncates toward zero and the remainder takes the sign of the left
                // side: -7 / 2 is -3 and -7 % 2 is -1.
                left = op == '/' ? left / right : left % right;
            }
            if (!checkRange(left)) return 0;
        }
        return left;
    }
    std::int64_t parseUnary() {
        // Depth is given back on the way out, so it measures nesting and not length: "1+1+1" never
        // goes deeper than one level. The failing return skips that, which has no effect because
        // the error already ends the parse.
        if (++depth > kMaxNesting) {
            fail("expression nested too deeply");
            return 0;
        }
        std::int64_t result = 0;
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
            // The resolver may explain its refusal in message; when it leaves that empty, the name
            // is reported as undefined.
            if (!resolve(token.text, value, message)) {
                fail(message.empty() ? "undefined symbol '" + token.text + "'" : message);
                return 0;
            }
            checkRange(value);
            return value;
        }
        if (atSymbol("(")) {
            ++pos;
            std::int64_t value = parseOr();
            if (failed()) return 0;
            if (!atSymbol(")")) {
                fail("missing ')' in expression");
                return 0;
            }
            ++pos;
            return value;
        }
        fail("unexpected '" + token.text + "' in expression");
        return 0;
    }
};

}  // namespace

ExpressionResult evaluateExpression(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                                    const NameResolver& resolve) {
    ExpressionResult result;
    if (begin >= end) {
        result.error = "missing expression";
        return result;
    }
    Parser parser{tokens, begin, end, resolve, {}};
    std::int64_t value = parser.parseOr();
    // parseOr stops at the first token it cannot use, so leftovers are caught here: "1 2" fails at
    // '2', and "1)" at the unmatched parenthesis.
    if (!parser.failed() && parser.pos != end) parser.fail("unexpected '" + tokens[parser.pos].text + "' in expression");
    if (parser.failed()) {
        result.error = parser.error;
        return result;
    }
    result.ok = true;
    result.value = value;
    return result;
}

}  // namespace mars
