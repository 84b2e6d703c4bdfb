// Integer expressions of Redcode operands: the operators, their precedence and range checks.
// Names are looked up through a caller-supplied resolver (labels, EQU values, predefined variables).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "mars/detail/asm_lexer.h"

namespace mars {

// Resolves a name to a value; returns false and fills `error` when it cannot.
using NameResolver = std::function<bool(std::string_view name, std::int64_t& value, std::string& error)>;

struct ExpressionResult {
    bool ok = false;
    std::int64_t value = 0;
    std::string error;
};

// Evaluates tokens[begin, end) as one expression, in the reference's order (see the
// source). Binary operators, loosest first: || ; && ; == != < > <= >= (one level) ;
// + - ; * / % ; then unary - + ! and parentheses. Comparisons and logical operators give 0 or 1. Division or remainder by
// zero, and values whose magnitude needs more than 32 bits, are errors.
// `registers` (when given) holds the 26 one-letter variables of the reference: a letter that
// is no label stands for its variable (0 at first, letters in any case), and "x=expr" assigns
// the value of the rest of the expression to it and gives that value.
struct Registers {
    std::int64_t values[26] = {};
};

ExpressionResult evaluateExpression(const std::vector<Token>& tokens, std::size_t begin, std::size_t end,
                                    const NameResolver& resolve, Registers* registers = nullptr);

}  // namespace mars
