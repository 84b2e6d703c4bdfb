// The Redcode assembler proper: labels, opcodes, modifiers, modes, operands, ORG/END/PIN,
// the default modifiers, ';assert' and the length limit. Works on preprocessed statements.
#include "mars/assembler.h"

#include <algorithm>
#include <map>
#include <optional>

#include "mars/detail/asm_expression.h"
#include "mars/detail/asm_placement.h"
#include "mars/detail/asm_preprocessor.h"
#include "mars/detail/asm_source.h"
#include "mars/detail/opcode_spellings.h"

namespace mars {

namespace {

// The modifiers accepted after an opcode's dot. assembleInstruction reports a name that matches
// none of them as unknown.
constexpr std::pair<std::string_view, Modifier> kModifiers[] = {
    {"A", Modifier::A}, {"B", Modifier::B}, {"AB", Modifier::AB}, {"BA", Modifier::BA},
    {"F", Modifier::F}, {"X", Modifier::X}, {"I", Modifier::I},
};

// Several mode characters are also operators, so the caller asks only about an operand's first
// token: "*3" is A-indirect with value 3, while "2*3" is a direct 6. The length test keeps symbols
// such as "<=" from being read as a mode.
std::optional<Mode> modeOf(const Token& token) {
    if (token.kind != TokenKind::Symbol || token.text.size() != 1) return std::nullopt;
    switch (token.text[0]) {
        case '#': return Mode::Immediate;
        case '$': return Mode::Direct;
        case '*': return Mode::AIndirect;
        case '@': return Mode::BIndirect;
        case '{': return Mode::APredecrement;
        case '<': return Mode::BPredecrement;
        case '}': return Mode::APostincrement;
        case '>': return Mode::BPostincrement;
        default: return std::nullopt;
    }
}

// The ICWS'94 default modifier for an instruction written without one.
Modifier defaultModifier(Opcode opcode, Mode aMode, Mode bMode) {
    bool aImmediate = aMode == Mode::Immediate;
    bool bImmediate = bMode == Mode::Immediate;
    switch (opcode) {
        case Opcode::DAT:
        case Opcode::NOP:
            return Modifier::F;
        case Opcode::MOV:
        case Opcode::SEQ:
        case Opcode::SNE:
            // The A operand is tested first, so it decides when both are immediate: "MOV #1, #2"
            // gets AB, "MOV $1, #2" gets B and "MOV $1, $2" gets I.
            return aImmediate ? Modifier::AB : bImmediate ? Modifier::B : Modifier::I;
        case Opcode::ADD:
        case Opcode::SUB:
        case Opcode::MUL:
        case Opcode::DIV:
        case Opcode::MOD:
            // The same order of tests as for MOV, but without an immediate operand the result is
            // F: "ADD $1, $2" becomes ADD.F.
            return aImmediate ? Modifier::AB : bImmediate ? Modifier::B : Modifier::F;
        case Opcode::SLT:
        case Opcode::LDP:
        case Opcode::STP:
            // An immediate B operand needs no test of its own here, as the result is B either way.
            return aImmediate ? Modifier::AB : Modifier::B;
        case Opcode::JMP:
        case Opcode::JMZ:
        case Opcode::JMN:
        case Opcode::DJN:
        case Opcode::SPL:
            return Modifier::B;
    }
    return Modifier::F;
}

// The other opcodes need both operands. A single one goes to the A field with B left at $0, except
// for DAT, where assembleInstruction moves it to the B field.
bool allowsOneOperand(Opcode opcode) {
    return opcode == Opcode::DAT || opcode == Opcode::JMP || opcode == Opcode::SPL || opcode == Opcode::NOP;
}

// Turns the placed statements of the expansion into the warrior.
struct Assembler {
    const MatchParameters& params;
    const PreprocessResult& source;
    AssemblyResult& result;
    Registers registers;  // one-letter variables, assigned in the order of evaluation

    // Recording an error does not stop the assembly, so one run can report problems in several
    // statements. assembleWarrior derives the final ok from the recorded diagnostics.
    void error(const SourceStatement& statement, std::string text) {
        addDiagnostic(result.diagnostics, {true, statement.line, std::move(text), statement.text});
    }
    void warning(const SourceStatement& statement, std::string text) {
        addDiagnostic(result.diagnostics, {false, statement.line, std::move(text), statement.text});
    }

    // Operand labels are relative to the instruction that uses them, hence its address; address 0
    // gives them from the warrior's start.
    NameResolver resolverAt(int address) const { return namesAt(source.layout.labels, address, params); }

    std::optional<std::int64_t> evaluate(const SourceStatement& statement, std::size_t begin, std::size_t end,
                                         int address) {
        // All evaluations share the same registers, so a variable set in one statement is visible
        // in those evaluated later. Reordering evaluations can change the values they produce.
        auto value = evaluateExpression(statement.tokens, begin, end, resolverAt(address), &registers);
        if (!value.ok) {
            error(statement, value.error);
            return std::nullopt;
        }
        return value.value;
    }

    // Labels as addresses from the warrior's start, CURLINE as `position`.
    std::optional<std::int64_t> evaluateAbsolute(const SourceStatement& statement, std::size_t begin,
                                                 std::size_t end, int position) {
        // CURLINE is answered before the ordinary lookup, because resolverAt(0) knows nothing of
        // the position passed in.
        NameResolver resolve = [this, position](std::string_view name, std::int64_t& value, std::string& message) {
            if (name == "CURLINE") {
                value = position;
                return true;
            }
            return resolverAt(0)(name, value, message);
        };
        auto value = evaluateExpression(statement.tokens, begin, end, resolve, &registers);
        if (!value.ok) {
            error(statement, value.error);
            return std::nullopt;
        }
        return value.value;
    }

    // Maps a value into 0 to coreSize - 1, which needs a positive core size. The remainder of a
    // negative value is negative, hence the addition and second remainder: with size 8000, -3
    // gives -3, then 7997, while 8005 gives 5, then 8005, then 5 again.
    std::int32_t normalise(std::int64_t value) const {
        std::int64_t size = params.coreSize;
        return static_cast<std::int32_t>(((value % size) + size) % size);
    }

    // Fills the slot reserved for this address. On a problem it records an error and returns
    // early, leaving the slot incomplete; the error makes the whole result fail.
    void assembleInstruction(const CodeLayout::Instruction& placed, int address, Instruction& in) {
        const SourceStatement& statement = source.statements[placed.statement];
        const auto& tokens = statement.tokens;
        std::size_t i = placed.keyword;
        const OpcodeSpelling* spelling = nullptr;
        // The layout's keyword token has to match an entry, since the pointer is used directly
        // afterwards. The entry is kept, not just its opcode, because its name goes into the
        // messages and its cmp flag into the warrior.
        for (const auto& candidate : kOpcodeSpellings) {
            if (sameKeyword(tokens[i].text, candidate.name)) spelling = &candidate;
        }
        in.opcode = spelling->opcode;
        ++i;
        std::optional<Modifier> modifier;
        if (i < tokens.size() && tokens[i].kind == TokenKind::Symbol && tokens[i].text == ".") {
            ++i;
            if (i < tokens.size() && tokens[i].kind == TokenKind::Name) {
                for (const auto& [name, value] : kModifiers) {
                    if (sameKeyword(tokens[i].text, name)) modifier = value;
                }
            }
            // Reached with no modifier for an unknown name, for something other than a name, and
            // for a dot that ends the line, where the message shows empty quotes.
            if (!modifier) {
                error(statement, "Unknown modifier '" + (i < tokens.size() ? tokens[i].text : std::string()) + "'");
                return;
            }
            ++i;
        }
        // Split the operands at the top-level comma.
        std::vector<std::pair<std::size_t, std::size_t>> operands;
        std::size_t start = i;
        // t runs one past the last token so that the end of the statement closes the last operand
        // just as a comma does. For "1, 2" the ranges are the token before the comma and the token
        // after it.
        for (std::size_t t = i; t <= tokens.size(); ++t) {
            if (t == tokens.size() || (tokens[t].kind == TokenKind::Symbol && tokens[t].text == ",")) {
                operands.emplace_back(start, t);
                start = t + 1;
            }
        }
        // With nothing after the opcode, the split still yields one empty range. In "MOV 1," the
        // empty second range passes this test and fails later, when it is evaluated as a missing
        // expression.
        if (operands.size() == 1 && operands[0].first == operands[0].second) {
            error(statement, std::string("Missing operand at instruction '") + std::string(spelling->name) + "'");
            return;
        }
        if (operands.size() > 2) {
            error(statement, "Improper placement of ','");
            return;
        }
        if (operands.size() == 1 && !allowsOneOperand(in.opcode)) {
            error(statement, std::string("Incomplete operand at instruction '") + std::string(spelling->name) + "'");
            return;
        }
        // These defaults serve an operand without a mode character and a missing B operand: "JMP
        // 5" becomes JMP.B $5, $0.
        Mode modes[2] = {Mode::Direct, Mode::Direct};
        std::int64_t values[2] = {0, 0};
        for (std::size_t k = 0; k < operands.size(); ++k) {
            auto [begin, end] = operands[k];
            if (begin < end) {
                if (auto mode = modeOf(tokens[begin])) {
                    modes[k] = *mode;
                    ++begin;
                }
            }
            auto value = evaluate(statement, begin, end, address);
            if (!value) return;
            values[k] = *value;
        }
        if (operands.size() == 1 && in.opcode == Opcode::DAT) {
            // A lone DAT operand belongs in the B field. It is copied there before A is
            // overwritten, so "DAT 5" becomes DAT.F #0, $5.
            modes[1] = modes[0];
            values[1] = values[0];
            modes[0] = Mode::Immediate;
            values[0] = 0;
        }
        in.aMode = modes[0];
        in.bMode = modes[1];
        in.aValue = normalise(values[0]);
        in.bValue = normalise(values[1]);
        // The default depends on the final modes, so it is chosen after the defaults and the DAT
        // move are settled.
        in.modifier = modifier ? *modifier : defaultModifier(in.opcode, in.aMode, in.bMode);
        result.warrior.writtenAsCmp[static_cast<std::size_t>(address)] = spelling->cmp;
    }

    // Assertions come before the code: the reference reads them before it assembles.
    void checkAssertions() {
        // Counts the assertions that could be evaluated, not those that hold. If every one is
        // invalid, the warning about a missing ';assert' follows the individual warnings.
        int valid = 0;
        for (const auto& assertion : source.asserts) {
            // Calls evaluateExpression directly because evaluate would record an error, whereas an
            // assertion that cannot be evaluated is only a warning and does not fail the warrior.
            auto value = evaluateExpression(assertion.tokens, 0, assertion.tokens.size(), resolverAt(0), &registers);
            if (!value.ok) {
                warning(assertion, "Invalid ';assert' parameter");
                continue;
            }
            ++valid;
            if (value.value == 0) error(assertion, "Assertion in this line fails");
        }
        if (valid == 0) {
            addDiagnostic(result.diagnostics, {false, 0, "Missing ';assert'. Warrior may not work with the current setting", {}});
        }
    }

    void assembleInstructions() {
        const auto& instructions = source.layout.instructions;
        auto& warrior = result.warrior;
        warrior.coreSize = params.coreSize;
        // Both lists get their full size first, since assembleInstruction writes by address. An
        // instruction that fails keeps its place, so the addresses after it do not shift.
        warrior.code.assign(instructions.size(), Instruction{});
        warrior.writtenAsCmp.assign(instructions.size(), false);
        for (std::size_t address = 0; address < instructions.size(); ++address) {
            assembleInstruction(instructions[address], static_cast<int>(address), warrior.code[address]);
        }
    }

    // The value after a statement's keyword, labels counting from the warrior's first instruction.
    std::optional<std::int64_t> keywordOperand(const SourceStatement& statement, std::string_view keyword,
                                               int position) {
        // Labels can stand before the keyword, so it is searched for. The statement must contain
        // it, as that is what ends the loop; callers pass statements the layout lists under that
        // keyword.
        std::size_t at = 0;
        while (!sameKeyword(statement.tokens[at].text, keyword)) ++at;
        return evaluateAbsolute(statement, at + 1, statement.tokens.size(), position);
    }

    // The start: the last ORG, or an END operand. As in the reference, END only
    // matters when its value is not 0, and it loses (with a warning) only to an
    // ORG whose value is not 0 either. Then the PIN.
    void setStartAndPin() {
        const CodeLayout& placed = source.layout;
        // Empty means that no ORG gave a value. A later ORG replaces an earlier one, but one whose
        // expression fails leaves the earlier value standing.
        std::optional<std::int64_t> start;
        // ORG with no operand counts as ORG 0.
        for (const auto& [org, position] : placed.orgs) {
            const SourceStatement& statement = source.statements[org];
            // True when the keyword is the last token, so there is no operand to evaluate.
            if (skipLabels(statement.tokens) + 1 == statement.tokens.size()) {
                start = 0;
            } else if (auto value = keywordOperand(statement, "ORG", position)) {
                start = *value;
            }
        }
        if (source.hasEnd && !source.endStatement.tokens.empty()) {
            const auto& end = source.endStatement;
            // CURLINE in END's operand is the address just after the last instruction: 5 in a
            // warrior of five.
            const int position = static_cast<int>(placed.instructions.size());
            if (auto value = evaluateAbsolute(end, 0, end.tokens.size(), position); value && *value != 0) {
                // With ORG 2 and END 3 the start stays 2 and a warning is given; with ORG 0 and
                // END 3 it becomes 3 without one.
                if (start && *start != 0) {
                    warning(end, "Both opcodes ORG and END are used. Ignoring END");
                } else {
                    start = *value;
                }
            }
        }
        // A start before the first instruction wraps around the core: ORG -1 in a core of 8000
        // gives 7999, which checkLimits then reports as outside the program.
        result.warrior.startOffset = start ? normalise(*start) : 0;
        for (const std::size_t pin : placed.pins) {
            // The last PIN that evaluates wins. Its value is stored as it is, without being
            // reduced to the core size as addresses are.
            if (auto value = keywordOperand(source.statements[pin], "PIN", 0)) {
                result.warrior.hasPin = true;
                result.warrior.pin = *value;
            }
        }
    }

    // The length limit and where execution starts; then the name and author.
    void checkLimits(const HeaderComments& header) {
        auto& warrior = result.warrior;
        // A warrior without instructions gets only a warning here, while one above the limit gets
        // an error; its code is not cut.
        if (warrior.code.empty()) {
            addDiagnostic(result.diagnostics, {false, 0, "No instructions", {}});
        } else if (static_cast<int>(warrior.code.size()) > params.maxLength) {
            addDiagnostic(result.diagnostics, {true, 0,
                                          "Too many instructions (" + std::to_string(warrior.code.size()) +
                                              ", at most " + std::to_string(params.maxLength) + ")",
                                          {}});
        }
        // startOffset is already normalised and cannot be negative, so only the upper end needs a
        // test. This must run after setStartAndPin.
        if (!warrior.code.empty() && warrior.startOffset >= static_cast<int>(warrior.code.size())) {
            addDiagnostic(result.diagnostics, {false, 0, "Execution starts from outside of the program", {}});
        }
        // An empty name in the header does not replace the warrior's default one; the same holds
        // for the author.
        if (header.hasName && !header.name.empty()) warrior.name = header.name;
        if (header.hasAuthor && !header.author.empty()) warrior.author = header.author;
    }
};

}  // namespace

// The assembler's stages in order: the source's lines; the header comments
// and the ';redcode' cut; EQU and FOR expansion with the labels placed; the
// assertions; instructions; start and limits.
AssemblyResult assembleWarrior(std::string_view source, const MatchParameters& params) {
    AssemblyResult result;
    PreprocessResult pre;
    HeaderComments header;
    if (sourceFits(source, pre)) {
        const std::vector<SourceLine> lines = readLines(source);
        const LineRange section = redcodeSection(lines);
        header = readHeaderComments(lines, section);
        const std::vector<SourceStatement> body = readSection(lines, section);
        expandStatements(body, params, pre);
    }
    // Copied before the assembler runs, so that its messages are appended after the
    // preprocessor's. Assigning later would discard them.
    result.diagnostics = pre.diagnostics;
    // A failed preprocessing that still produced statements is assembled too, so that errors in
    // them are reported in the same run. Once there are too many diagnostics, this is skipped.
    if ((pre.ok || !pre.statements.empty()) && !tooManyDiagnostics(pre.diagnostics)) {
        // The registers start from the preprocessor's, so values assigned during expansion carry
        // over into the assertions and operands.
        Assembler assembler{params, pre, result, pre.registers};
        assembler.checkAssertions();
        assembler.assembleInstructions();
        assembler.setStartAndPin();
        assembler.checkLimits(header);
    }
    result.ok = true;
    // One error is enough to refuse the warrior; warnings leave ok set.
    for (const auto& diagnostic : result.diagnostics) {
        if (diagnostic.isError) result.ok = false;
    }
    return result;
}

// Writes each diagnostic as a heading with the file, and the line if there is one, then the
// indented message. The totals follow, each only when it is above zero.
std::string formatDiagnostics(const AssemblyResult& result, std::string_view fileName) {
    std::string text;
    int errors = 0;
    int warnings = 0;
    for (const auto& diagnostic : result.diagnostics) {
        (diagnostic.isError ? errors : warnings)++;
        text += diagnostic.isError ? "Error in " : "Warning in ";
        text += fileName;
        if (diagnostic.line > 0) {
            // A hostile line can be a megabyte long: show its start only.
            constexpr std::size_t kShownSourceChars = 200;
            std::string shown = diagnostic.sourceText.substr(0, kShownSourceChars);
            if (diagnostic.sourceText.size() > kShownSourceChars) shown += "...";
            text += " line " + std::to_string(diagnostic.line) + ": '" + shown + "'";
        }
        text += "\n        " + diagnostic.text + "\n";
    }
    if (errors > 0) text += "Number of errors: " + std::to_string(errors) + "\n";
    if (warnings > 0) text += "Number of warnings: " + std::to_string(warnings) + "\n";
    // The closing blank line is added only after other output, so a result without diagnostics
    // gives an empty string.
    if (!text.empty()) text += "\n";
    return text;
}

}  // namespace mars
