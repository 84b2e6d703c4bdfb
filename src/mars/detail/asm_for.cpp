// FOR/ROF expansion with counters and '&' joining, EQU definitions, END, and the
// statements handed on in order to the label pass.
#include "mars/detail/asm_for.h"

#include <algorithm>

#include "mars/detail/asm_source.h"

namespace mars {

namespace {

// Like skipLabels, for labels still written with '&' ("x&i"), as FOR and ROF lines are
// matched before counters are joined.
std::size_t skipJoinedLabels(const std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < tokens.size() && tokens[i].kind == TokenKind::Name && !isStatementKeyword(tokens[i].text)) {
        ++i;
        while (i + 1 < tokens.size() && tokens[i].kind == TokenKind::Symbol && tokens[i].text == "&" &&
               tokens[i + 1].kind == TokenKind::Name) {
            i += 2;
        }
        if (i < tokens.size() && tokens[i].kind == TokenKind::Symbol && tokens[i].text == ":") ++i;
    }
    return i;
}

bool keywordAt(const std::vector<Token>& tokens, std::size_t i, std::string_view keyword) {
    return i < tokens.size() && tokens[i].kind == TokenKind::Name && sameKeyword(tokens[i].text, keyword);
}

// The line of the ROF that closes the FOR at lines[at], or `end` when none does.
std::size_t matchingRof(const std::vector<SourceStatement>& lines, std::size_t at, std::size_t end) {
    int depth = 1;
    for (std::size_t close = at + 1; close < end; ++close) {
        const std::size_t first = skipJoinedLabels(lines[close].tokens);
        if (keywordAt(lines[close].tokens, first, "FOR")) ++depth;
        if (keywordAt(lines[close].tokens, first, "ROF") && --depth == 0) return close;
    }
    return end;
}

}  // namespace

bool StatementSink::emit(const SourceStatement& line, std::vector<Token> tokens) {
    if (out_.statements.size() >= kMaxStatements) {
        if (!tooLarge_) {
            addDiagnostic(out_.diagnostics,
                          {true, line.line,
                           "too many statements after expansion (at most " + std::to_string(kMaxStatements) + ")",
                           line.text});
        }
        tooLarge_ = true;
        return false;
    }
    out_.statements.push_back({line.line, line.text, std::move(tokens)});
    const SourceStatement& statement = out_.statements.back();
    using Kind = StatementPlacer::Kind;
    const StatementPlacer::Placed placed = placer_.place(statement, out_.statements.size() - 1);
    auto report = [&](bool isError, std::string text) {
        addDiagnostic(out_.diagnostics, {isError, statement.line, std::move(text), statement.text});
    };
    switch (placed.kind) {
    case Kind::Redefinition: report(false, "Ignored, redefinition of label '" + placed.name + "'"); break;
    case Kind::Faulty: report(true, "Unrecognized or improper placement of token: '" + placed.name + "'"); break;
    case Kind::Misplaced: report(true, "misplaced " + placed.name); break;
    default: break;
    }
    return true;
}

bool StatementSink::emitLabelled(const SourceStatement& line, std::vector<Token> tokens) {
    const std::size_t labels = skipLabels(tokens);
    for (std::size_t k = 0; k < labels; ++k) {
        if (tokens[k].kind == TokenKind::Name) seenLabels_.insert(tokens[k].text);
    }
    return emit(line, std::move(tokens));
}

bool StatementSink::emitHeld() {
    for (auto& statement : held_) {
        if (!emitLabelled(statement, std::move(statement.tokens))) return false;
    }
    held_.clear();
    return true;
}

std::vector<Token> StatementSink::takeHeldLabels() {
    std::vector<Token> labels;
    for (const auto& statement : held_) {
        for (const auto& token : statement.tokens) {
            if (token.kind == TokenKind::Name) labels.push_back(token);
        }
    }
    held_.clear();
    return labels;
}

void StatementSink::finish(bool hasEnd, const std::vector<std::string>& endLabels) {
    const std::vector<std::string> left = placer_.finish(hasEnd, endLabels);
    if (!left.empty()) {
        std::string names;
        for (auto it = left.rbegin(); it != left.rend(); ++it) names += (names.empty() ? "" : " ") + *it;
        addDiagnostic(out_.diagnostics, {false, 0, "Discarding these labels: '" + names + "'", {}});
    }
    out_.layout = placer_.takeLayout();
}

void ForExpansion::error(const SourceStatement& line, std::string text) {
    addDiagnostic(out_.diagnostics, {true, line.line, std::move(text), line.text});
}

void ForExpansion::warning(const SourceStatement& line, std::string text) {
    addDiagnostic(out_.diagnostics, {false, line.line, std::move(text), line.text});
}

std::vector<std::string> ForExpansion::run(const std::vector<SourceStatement>& lines) {
    expand(lines, 0, lines.size());
    if (!ended_) sink_.emitHeld();
    return endLabels_;
}

bool ForExpansion::joinCounters(const SourceStatement& line, JoinedLine& joined) const {
    joined.text = std::string(stripComment(line.text));
    const bool ok = counters_.join(joined.text);
    joined.tokens = tokenizeLine(joined.text);
    return ok;
}

// Expands lines[begin, end) into statements, up to END or a limit (Stop).
ForExpansion::Flow ForExpansion::expand(const std::vector<SourceStatement>& lines, std::size_t begin,
                                        std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
        const SourceStatement& line = lines[i];
        if (tooManyDiagnostics(out_.diagnostics)) return Flow::Stop;
        // FOR blocks that emit nothing still cost work; bound it too.
        if (++linesVisited_ > kMaxLinesVisited) {
            error(line, "FOR expansion too large (more than " + std::to_string(kMaxLinesVisited) + " lines visited)");
            return Flow::Stop;
        }
        // ';assert' counts where the expansion reads it: not in a skipped block, not after END.
        std::vector<Token> expression;
        if (assertExpression(line.text, expression)) out_.asserts.push_back({line.line, line.text, std::move(expression)});
        if (line.tokens.empty()) continue;
        JoinedLine joined;
        if (!joinCounters(line, joined)) {
            error(line, "Improper placement of '&'");
            continue;
        }
        const std::vector<Token>& tokens = joined.tokens;
        const std::size_t labelEnd = skipLabels(tokens);
        if (keywordAt(tokens, labelEnd, "EQU")) {
            defineEqu(line, joined, labelEnd, sink_.takeHeldLabels());
            continue;
        }
        equs_.closeDefinition();
        if (keywordAt(tokens, labelEnd, "END")) {
            recordEnd(line, tokens, labelEnd);
            return Flow::Stop;
        }
        if (keywordAt(tokens, labelEnd, "ROF")) {
            error(line, "ROF without FOR");
            continue;
        }
        const Flow flow = keywordAt(tokens, labelEnd, "FOR") ? expandFor(lines, i, end, tokens, labelEnd)
                                                             : expandStatement(line, joined);
        if (flow == Flow::Stop) return Flow::Stop;
    }
    return Flow::Continue;
}

// A statement line: EQU text and counters substituted, it may give several statements
// (multi-line EQUs). Failed when the substitution fails; Stop at a limit.
ForExpansion::Flow ForExpansion::expandStatement(const SourceStatement& line, const JoinedLine& joined) {
    TokenLines expanded;
    std::string message;
    if (!equs_.substitute(joined.tokens, counters_, EquTable::Glue::Digits, expanded, message)) {
        error(line, message);
        return Flow::Failed;
    }
    if (expanded.size() > 1) {
        for (const auto& piece : expanded) {
            const std::size_t at = skipLabels(piece);
            if (keywordAt(piece, at, "FOR") || keywordAt(piece, at, "ROF")) return expandEquBlock(line, joined);
        }
    }
    for (auto& piece : expanded) {
        if (!piece.empty() && skipLabels(piece) == piece.size()) {
            sink_.hold({line.line, line.text, std::move(piece)});
            continue;
        }
        if (!sink_.emitHeld() || !sink_.emitLabelled(line, std::move(piece))) return Flow::Stop;
    }
    return Flow::Continue;
}

// A multi-line EQU whose lines hold a FOR block, used on `line`: its lines, as written,
// take the place of the name (the text before the name joins the first line, the text
// after it the last) and are expanded like lines of the source, so the FOR count is
// evaluated here and its counter is current in the block. Failed when no such EQU is
// found there or they are nested too deep.
ForExpansion::Flow ForExpansion::expandEquBlock(const SourceStatement& line, const JoinedLine& joined) {
    const auto& tokens = joined.tokens;
    std::size_t at = 0;
    const EquText* text = nullptr;
    for (; at < tokens.size(); ++at) {
        if (tokens[at].kind != TokenKind::Name) continue;
        text = equs_.find(tokens[at].text);
        if (text == nullptr) continue;
        TokenLines lines;
        std::string message;
        if (equs_.substitute({tokens[at]}, counters_, EquTable::Glue::Digits, lines, message) && lines.size() > 1) break;
        text = nullptr;
    }
    if (text == nullptr || equBlockDepth_ >= kMaxEquDepth) {
        error(line, "recursive EQU");
        return Flow::Failed;
    }
    const std::string before = joined.text.substr(0, tokens[at].offset);
    const std::string after = joined.text.substr(tokens[at].offset + tokens[at].text.size());
    std::vector<SourceStatement> block;
    for (std::size_t k = 0; k < text->size(); ++k) {
        std::string written = (k == 0 ? before : std::string()) + (*text)[k].text + (k + 1 == text->size() ? after : "");
        std::vector<Token> blockTokens = tokenizeLine(written);
        block.push_back({line.line, std::move(written), std::move(blockTokens)});
    }
    ++equBlockDepth_;
    const Flow flow = expand(block, 0, block.size());
    --equBlockDepth_;
    return flow;
}

// END: its labels (and those waiting) and its operand; nothing after it is read.
void ForExpansion::recordEnd(const SourceStatement& line, const std::vector<Token>& tokens, std::size_t labelEnd) {
    ended_ = true;
    out_.hasEnd = true;
    out_.endStatement = {line.line, line.text,
                         std::vector<Token>(tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd) + 1, tokens.end())};
    for (const auto& token : sink_.takeHeldLabels()) endLabels_.push_back(token.text);
    for (std::size_t t = 0; t < labelEnd; ++t) {
        if (tokens[t].kind == TokenKind::Name) endLabels_.push_back(tokens[t].text);
    }
}

// "name EQU text" defines name; "EQU text" alone continues the EQU just before. The label
// part is substituted like any text, so an EQU name written again there stands for its text.
void ForExpansion::defineEqu(const SourceStatement& line, const JoinedLine& joined, std::size_t labelEnd,
                             const std::vector<Token>& heldLabels) {
    const auto& tokens = joined.tokens;
    EquLine value{joined.text.substr(tokens[labelEnd].offset + tokens[labelEnd].text.size()),
                  std::vector<Token>(tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd) + 1, tokens.end())};
    if (labelEnd == 0 && heldLabels.empty()) {
        if (!equs_.continueLast(value)) warning(line, "Attempting to append a string to an undefined label");
        return;
    }
    equs_.closeDefinition();
    const std::vector<Token> labelTokens(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd));
    TokenLines labelLines(1, labelTokens);
    // A label joined with '&' is a name of its own, never replaced ("x&i EQU" in a
    // second FOR over i only redefines x01).
    const bool joinedLabel = skipLabels(line.tokens) != skipJoinedLabels(line.tokens);
    std::string message;
    if (!joinedLabel && !equs_.substitute(labelTokens, ForCounters{}, EquTable::Glue::None, labelLines, message)) {
        error(line, message);
        return;
    }
    std::vector<std::string> names;
    for (const auto& token : heldLabels) names.push_back(token.text);
    for (const auto& piece : labelLines) {
        for (const auto& token : piece) {
            if (token.kind == TokenKind::Symbol && token.text == ":") continue;
            if (token.kind != TokenKind::Name || isStatementKeyword(token.text)) {
                error(line, "Unrecognized or improper placement of token: '" + token.text + "'");
                return;
            }
            names.push_back(token.text);
        }
    }
    for (const auto& name : names) {
        if (equs_.defines(name) || sink_.labelSeen(name) || counters_.wasDeclared(name)) {
            warning(line, "Ignored, redefinition of label '" + name + "'");
            continue;
        }
        equs_.define(name, value);
    }
    if (!equs_.defining()) warning(line, "Attempting to append a string to an undefined label");
}

// The value of a FOR count: labels of earlier instructions and CURLINE
// count from where the expansion has got to.
ExpressionResult ForExpansion::forCount(const SourceStatement& line, const std::vector<Token>& countTokens) {
    TokenLines countLines;
    std::string message;
    if (!equs_.substitute(countTokens, counters_, EquTable::Glue::Digits, countLines, message)) {
        error(line, message);
        return {false, 0, {}};
    }
    if (countLines.size() != 1) {
        error(line, "FOR count is not an expression");
        return {false, 0, {}};
    }
    const StatementPlacer& placer = sink_.placer();
    auto count = evaluateExpression(countLines[0], 0, countLines[0].size(),
                                    namesAt(placer.labels(), placer.instructionCount(), params_), &out_.registers);
    if (!count.ok) {
        error(line, "bad FOR count: " + count.error);
    } else if (count.value > kMaxForCount) {
        error(line, "FOR count " + std::to_string(count.value) + " too large (at most " + std::to_string(kMaxForCount) +
                        ")");
        count.ok = false;
    }
    return count;
}

void ForExpansion::warnUnclosedRof() {
    if (unclosedRofWarned_) return;
    addDiagnostic(out_.diagnostics, {false, 0, "Unclosed ROF", {}});
    unclosedRofWarned_ = true;
}

// Expands the FOR block starting at lines[i] (whose tokens are given) and moves i to its
// ROF; Failed (the block left out) when its count is faulty. A FOR without its ROF takes
// the rest of the lines as its block, once, as the reference does (with a warning).
ForExpansion::Flow ForExpansion::expandFor(const std::vector<SourceStatement>& lines, std::size_t& i,
                                           std::size_t end, const std::vector<Token>& tokens,
                                           std::size_t labelEnd) {
    const SourceStatement& line = lines[i];
    // Labels waiting from the lines before join the FOR line's; the last is the counter,
    // the others label the first statement of the expansion.
    std::vector<Token> labels = sink_.takeHeldLabels();
    for (std::size_t t = 0; t < labelEnd; ++t) {
        if (tokens[t].kind == TokenKind::Name) labels.push_back(tokens[t]);
    }
    const std::size_t close = matchingRof(lines, i, end);
    const std::size_t forAt = i;
    i = close;
    const std::vector<Token> countTokens(tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd) + 1, tokens.end());
    const ExpressionResult count = forCount(line, countTokens);
    if (!count.ok) return Flow::Failed;
    std::string counter;
    if (!labels.empty()) {
        counter = labels.back().text;
        counters_.declare(counter);
        labels.pop_back();
    }
    if (!labels.empty() && !sink_.emit(line, labels)) return Flow::Stop;
    const bool closed = close < end;
    const std::int64_t repetitions = closed ? count.value : std::min<std::int64_t>(count.value, 1);
    // Labels on the ROF line label the place after each repetition, as in the reference
    // (which then warns of an unclosed ROF).
    const bool rofLabelled = closed && skipJoinedLabels(lines[close].tokens) > 0;
    if (rofLabelled) warnUnclosedRof();
    for (int k = 1; k <= repetitions; ++k) {
        if (!counter.empty()) counters_.enter(counter, k);
        Flow flow = expand(lines, forAt + 1, close);
        if (flow != Flow::Stop && rofLabelled) {
            JoinedLine rof;
            joinCounters(lines[close], rof);
            std::vector<Token> rofTokens = std::move(rof.tokens);
            rofTokens.resize(skipLabels(rofTokens));
            if (!sink_.emit(lines[close], rofTokens)) flow = Flow::Stop;
        }
        if (!counter.empty()) counters_.leave();
        if (flow == Flow::Stop) return Flow::Stop;
    }
    if (!closed && repetitions > 0) warnUnclosedRof();
    return Flow::Continue;
}

}  // namespace mars
