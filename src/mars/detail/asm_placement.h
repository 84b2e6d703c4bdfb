// Where statements go: labels and instruction addresses as statements arrive in
// order, and the names an expression may use there (labels, CURLINE, predefined).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "mars/detail/asm_expression.h"
#include "mars/detail/asm_lexer.h"
#include "mars/redcode.h"

namespace mars {

// A source line as read (its tokens without the comment), or a statement
// expanded from it.
struct SourceStatement {
    int line = 0;             // 1-based source line it came from
    std::string text;         // that source line as written
    std::vector<Token> tokens;
};

// Keywords that end the labels of a statement (opcodes and pseudo-opcodes).
bool isStatementKeyword(std::string_view name);

// Index of the first token after the leading labels (and their colons).
std::size_t skipLabels(const std::vector<Token>& tokens);

// The value of a predefined variable (CORESIZE, MAXPROCESSES, ...); false when `name` is none.
// CURLINE is left to the caller since it depends on the statement.
bool predefinedValue(std::string_view name, const MatchParameters& params, std::int64_t& value);

using LabelTable = std::map<std::string, int, std::less<>>;

// Names as an expression at instruction `address` sees them: a label is its
// address less `address`, CURLINE is `address`, then the predefined variables.
NameResolver namesAt(const LabelTable& labels, int address, const MatchParameters& params);

// The label pass: each statement's labels name the address of the next
// instruction, or of the ORG, PIN or END they stand on; a statement that
// redefines a label is dropped, as in the reference. The assembler runs it
// over the final statements, the FOR expansion while it goes (FOR counts
// may name CURLINE and earlier labels).
class StatementPlacer {
public:
    enum class Kind {
        Instruction,   // counted; `keyword` is its opcode's token
        Org,
        Pin,
        LabelsOnly,    // the labels wait for the next statement
        Redefinition,  // dropped; `name` is the first label defined before
        Faulty,        // no keyword after the labels; `name` is the token found
        Misplaced,     // EQU, FOR, ROF or END left over; `name` is the keyword
    };
    struct Placed {
        Kind kind = Kind::Instruction;
        std::size_t keyword = 0;
        std::string name;
    };

    Placed place(const SourceStatement& statement);
    // The end of the code: with an END, the labels still waiting and the END
    // line's own name the address after the last instruction. Returns the
    // labels left without a place (nearest last).
    std::vector<std::string> finish(bool hasEnd, const std::vector<std::string>& endLabels);

    const LabelTable& labels() const { return labels_; }
    int instructionCount() const { return count_; }

private:
    void defineWaiting();

    LabelTable labels_;
    std::vector<std::string> waiting_;
    int count_ = 0;
};

}  // namespace mars
