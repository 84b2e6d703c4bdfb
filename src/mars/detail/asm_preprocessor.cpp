// The expansion stage's passes: FOR expansion with EQU text substitution and the label
// pass as statements arrive, then the names whose EQU came only after their use.
#include "mars/detail/asm_preprocessor.h"

#include <algorithm>

#include "mars/detail/asm_equ.h"
#include "mars/detail/asm_for.h"

namespace mars {

namespace {

// Tokens[from, end) of `statement` take the EQU texts of names still left in them: names
// whose EQU came after their use. No FOR counter is current there, no digits are glued; of a
// multi-line text only the first line counts, as in the reference.
void substituteLater(const EquTable& equs, SourceStatement& statement, std::size_t from,
                     std::vector<Diagnostic>& diagnostics) {
    auto& tokens = statement.tokens;
    const std::vector<Token> tail(tokens.begin() + static_cast<std::ptrdiff_t>(from), tokens.end());
    TokenLines lines;
    std::string message;
    if (!equs.substitute(tail, ForCounters{}, EquTable::Glue::None, lines, message)) {
        addDiagnostic(diagnostics, {true, statement.line, message, statement.text});
        return;
    }
    // CURLINE is known only while the lines are read: in text substituted here it is
    // undefined, as in the reference.
    auto curlines = [](auto first, auto last) {
        return std::count_if(first, last, [](const Token& t) { return t.kind == TokenKind::Name && t.text == "CURLINE"; });
    };
    if (curlines(lines.front().begin(), lines.front().end()) > curlines(tail.begin(), tail.end())) {
        addDiagnostic(diagnostics, {true, statement.line, "Undefined label or symbol: 'CURLINE'", statement.text});
    }
    tokens.resize(from);
    tokens.insert(tokens.end(), lines.front().begin(), lines.front().end());
}

void substituteLaterEqus(const EquTable& equs, PreprocessResult& out) {
    for (const auto& instruction : out.layout.instructions) {
        substituteLater(equs, out.statements[instruction.statement], instruction.keyword + 1, out.diagnostics);
    }
    for (const auto& [statement, before] : out.layout.orgs) {
        substituteLater(equs, out.statements[statement], skipLabels(out.statements[statement].tokens) + 1,
                        out.diagnostics);
    }
    for (const std::size_t statement : out.layout.pins) {
        substituteLater(equs, out.statements[statement], skipLabels(out.statements[statement].tokens) + 1,
                        out.diagnostics);
    }
    if (out.hasEnd) substituteLater(equs, out.endStatement, 0, out.diagnostics);
    for (auto& assertion : out.asserts) substituteLater(equs, assertion, 0, out.diagnostics);
}

}  // namespace

bool sourceFits(std::string_view source, PreprocessResult& out) {
    if (source.size() <= kMaxSourceBytes) return true;
    addDiagnostic(out.diagnostics, {true, 0,
                                    "source too large (" + std::to_string(source.size()) + " bytes, at most " +
                                        std::to_string(kMaxSourceBytes) + ")",
                                    {}});
    return false;
}

// The passes in order: the lines up to END expanded into statements, each placed as it
// comes (FOR counts may name earlier labels); the labels left at the end placed; then the
// names whose EQU came after their use.
void expandStatements(const std::vector<SourceStatement>& body, const MatchParameters& params, PreprocessResult& out) {
    EquTable equs;
    StatementSink sink(out);
    ForExpansion expansion(params, equs, sink, out);
    const std::vector<std::string> endLabels = expansion.run(body);
    sink.finish(out.hasEnd, endLabels);
    substituteLaterEqus(equs, out);
    out.ok = true;
    for (const auto& diagnostic : out.diagnostics) {
        if (diagnostic.isError) out.ok = false;
    }
}

}  // namespace mars
