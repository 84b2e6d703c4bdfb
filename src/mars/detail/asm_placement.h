// Where statements go: labels and instruction addresses as statements arrive in
// order, and the names an expression may use there (labels, CURLINE, predefined).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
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

// Where the statements went: the instructions in order (each a statement index and the
// index of its opcode token), the ORG statements with the number of instructions before
// each, the PIN statements, and the labels.
struct CodeLayout {
    struct Instruction {
        std::size_t statement = 0;
        std::size_t keyword = 0;
    };
    std::vector<Instruction> instructions;
    std::vector<std::pair<std::size_t, int>> orgs;
    std::vector<std::size_t> pins;
    LabelTable labels;
};

// Names as an expression at instruction `address` sees them: a label is its
// address less `address`, CURLINE is `address`, then the predefined variables.
NameResolver namesAt(const LabelTable& labels, int address, const MatchParameters& params);

// The label pass: each statement's labels name the address of the next
// instruction, or of the ORG, PIN or END they stand on; a statement that
// redefines a label is dropped, as in the reference. The FOR expansion runs
// it while it goes (FOR counts may name CURLINE and earlier labels), once.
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

    // Places statement number `index`, recording it in the layout.
    Placed place(const SourceStatement& statement, std::size_t index);
    // The end of the code: with an END, the labels still waiting and the END
    // line's own name the address after the last instruction. Returns the
    // labels left without a place (nearest last).
    std::vector<std::string> finish(bool hasEnd, const std::vector<std::string>& endLabels);

    const LabelTable& labels() const { return layout_.labels; }
    int instructionCount() const { return static_cast<int>(layout_.instructions.size()); }
    CodeLayout takeLayout() { return std::move(layout_); }

private:
    void defineWaiting();

    CodeLayout layout_;
    std::vector<std::string> waiting_;
};

}  // namespace mars
