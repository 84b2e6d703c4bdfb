// The Redcode preprocessor: source lines to statements, with EQU text substitution
// (single and multi-line), FOR/ROF expansion with counters and '&' concatenation.
#include "mars/detail/asm_preprocessor.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "mars/detail/asm_expression.h"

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

std::string_view trimLeft(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    return text;
}

std::string_view trimRight(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// Matches ";keyword" at the start of a comment line, case-insensitively; returns the rest.
bool commentKeyword(std::string_view line, std::string_view keyword, std::string_view& rest) {
    std::string_view text = trimLeft(line);
    if (text.empty() || text.front() != ';') return false;
    text.remove_prefix(1);
    if (text.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != keyword[i]) return false;
    }
    rest = text.substr(keyword.size());
    return true;
}

// ";redcode" at the start of a line (after blanks), in any case, not followed by a
// letter or digit: ";redcode-94" counts, ";redcode94" does not.
bool isRedcodeLine(std::string_view line) {
    std::string_view rest;
    if (!commentKeyword(line, "redcode", rest)) return false;
    return rest.empty() || !std::isalnum(static_cast<unsigned char>(rest.front()));
}

// The name after "opcode." is a modifier: FOR counters and EQU names are not replaced there.
bool followsModifierDot(const std::vector<Token>& tokens, std::size_t i) {
    return i > 0 && tokens[i - 1].kind == TokenKind::Symbol && tokens[i - 1].text == ".";
}

// Works through the lines in order, as the reference does: an EQU is known from its line
// on, so a name is replaced while expanding only when its EQU came earlier (FOR counters
// then take their current values); names still left are replaced at the end, when no FOR
// counter is current. EQU bodies are kept as written (after '&' joining), so a counter
// in a body takes the value current where the name is used.
struct Expander {
    const MatchParameters& params;
    std::map<std::string, std::vector<std::vector<Token>>, std::less<>> equs;
    std::vector<std::pair<std::string, int>> counters;  // innermost last
    std::set<std::string, std::less<>> counterNames;    // every FOR counter seen
    std::set<std::string, std::less<>> seenLabels;      // names that label statements so far
    std::vector<std::string> lastEqu;                   // names a label-less EQU line continues
    PreprocessResult& out;
    StatementPlacer placer;                             // where the statements so far go
    std::vector<SourceStatement> held;                  // label-only statements not yet emitted
    bool ended = false;                                 // END reached: nothing more is read
    std::size_t statementCount = 0;
    std::size_t linesVisited = 0;
    bool tooLarge = false;
    bool unclosedRofWarned = false;

    void error(const SourceStatement& line, std::string text) {
        out.diagnostics.push_back({true, line.line, std::move(text), line.text});
    }
    void warning(const SourceStatement& line, std::string text) {
        out.diagnostics.push_back({false, line.line, std::move(text), line.text});
    }

    const int* counterValue(std::string_view name) const {
        for (auto it = counters.rbegin(); it != counters.rend(); ++it) {
            if (it->first == name) return &it->second;
        }
        return nullptr;
    }

    // The line's tokens with "&counter" replaced by the counter's value in two digits, joined
    // to the text around it ("x&i" is "x01"). Counter names themselves are left.
    std::vector<Token> joinCounters(const SourceStatement& line) const {
        if (counters.empty()) return line.tokens;
        std::string text(stripComment(line.text));
        for (auto it = counters.begin(); it != counters.end(); ++it) {  // outermost first
            const std::string& name = it->first;
            char digits[16];
            std::snprintf(digits, sizeof digits, "%02d", it->second);
            std::string replaced;
            for (std::size_t i = 0; i < text.size();) {
                bool match = text[i] == '&' && text.compare(i + 1, name.size(), name) == 0 &&
                             (i + 1 + name.size() >= text.size() ||
                              !(std::isalnum(static_cast<unsigned char>(text[i + 1 + name.size()])) ||
                                text[i + 1 + name.size()] == '_'));
                if (match) {
                    replaced += digits;
                    i += 1 + name.size();
                } else {
                    replaced += text[i++];
                }
            }
            text = std::move(replaced);
        }
        return tokenizeLine(text);
    }

    // Counter names become numbers, their current values (none are current in `finalPass`).
    // Outside its FOR a counter is an undefined name; a one-letter one is then a variable.
    void replaceCounters(std::vector<Token>& tokens, bool finalPass) const {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            Token& token = tokens[i];
            if (token.kind != TokenKind::Name || followsModifierDot(tokens, i)) continue;
            const int* current = finalPass ? nullptr : counterValue(token.text);
            if (current == nullptr) continue;
            token.kind = TokenKind::Number;
            token.number = *current;
            token.text = std::to_string(*current);
        }
    }

    // Appends `tokens` to lines.back() with EQU names replaced by their text; a multi-line
    // EQU continues on new lines.
    bool substituteEqus(const std::vector<Token>& tokens, std::vector<std::vector<Token>>& lines, int depth,
                        std::string& message, std::size_t& total) {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const Token& token = tokens[i];
            auto found = token.kind == TokenKind::Name && !followsModifierDot(tokens, i) ? equs.find(token.text)
                                                                                         : equs.end();
            if (found == equs.end()) {
                if (++total > kMaxLineTokens) {
                    message = "line too long (more than " + std::to_string(kMaxLineTokens) + " tokens, EQU text included)";
                    return false;
                }
                lines.back().push_back(token);
                continue;
            }
            if (depth >= kMaxEquDepth) {
                message = "recursive EQU '" + token.text + "'";
                return false;
            }
            const auto& body = found->second;
            for (std::size_t i = 0; i < body.size(); ++i) {
                if (i > 0) lines.emplace_back();
                if (!substituteEqus(body[i], lines, depth + 1, message, total)) return false;
            }
        }
        return true;
    }

    // EQU text substitution, then counters; may give several lines (multi-line EQUs).
    bool expandLine(const SourceStatement& line, const std::vector<Token>& tokens, std::vector<std::vector<Token>>& lines,
                    bool finalPass = false) {
        lines.assign(1, {});
        std::string message;
        std::size_t total = 0;
        if (!substituteEqus(tokens, lines, 0, message, total)) {
            error(line, message);
            return false;
        }
        for (auto& piece : lines) replaceCounters(piece, finalPass);
        return true;
    }

    bool emit(const SourceStatement& line, std::vector<Token> tokens) {
        if (++statementCount > kMaxStatements) {
            if (!tooLarge) error(line, "too many statements after expansion (at most " + std::to_string(kMaxStatements) + ")");
            tooLarge = true;
            return false;
        }
        out.statements.push_back({line.line, line.text, std::move(tokens)});
        placer.place(out.statements.back());
        return true;
    }

    // A line of labels alone waits for the statement after it, as the reference
    // joins them: an EQU or FOR takes the labels as its own; anything else is
    // emitted after them.
    bool emitHeld() {
        for (auto& statement : held) {
            for (const auto& token : statement.tokens) {
                if (token.kind == TokenKind::Name) seenLabels.insert(token.text);
            }
            if (!emit(statement, std::move(statement.tokens))) return false;
        }
        held.clear();
        return true;
    }
    std::vector<Token> takeHeldLabels() {
        std::vector<Token> labels;
        for (const auto& statement : held) {
            for (const auto& token : statement.tokens) {
                if (token.kind == TokenKind::Name) labels.push_back(token);
            }
        }
        held.clear();
        return labels;
    }

    // END: its labels (and those waiting) and its operand; nothing after it is read.
    void recordEnd(const SourceStatement& line, const std::vector<Token>& tokens, std::size_t labelEnd) {
        ended = true;
        out.hasEnd = true;
        out.endStatement = {line.line, line.text,
                            std::vector<Token>(tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd) + 1, tokens.end())};
        for (const auto& token : takeHeldLabels()) out.endLabels.push_back(token.text);
        for (std::size_t t = 0; t < labelEnd; ++t) {
            if (tokens[t].kind == TokenKind::Name) out.endLabels.push_back(tokens[t].text);
        }
    }

    // "name EQU text" defines name; "EQU text" alone continues the EQU just before. The label
    // part is substituted like any text, so an EQU name written again there stands for its text.
    void defineEqu(const SourceStatement& line, const std::vector<Token>& tokens, std::size_t labelEnd,
                   const std::vector<Token>& heldLabels) {
        std::vector<Token> value(tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd) + 1, tokens.end());
        if (labelEnd == 0 && heldLabels.empty()) {
            if (lastEqu.empty()) {
                warning(line, "Attempting to append a string to an undefined label");
                return;
            }
            for (const auto& name : lastEqu) equs[name].push_back(value);
            return;
        }
        lastEqu.clear();
        std::vector<Token> labelTokens(tokens.begin(), tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd));
        std::vector<std::vector<Token>> labelLines(1);
        std::string message;
        std::size_t total = 0;
        // A label joined with '&' is a name of its own, never replaced ("x&i EQU" in a
        // second FOR over i only redefines x01).
        bool joined = skipLabels(line.tokens) != skipJoinedLabels(line.tokens);
        if (joined) {
            labelLines[0] = labelTokens;
        } else if (!substituteEqus(labelTokens, labelLines, 0, message, total)) {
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
            if (equs.count(name) || seenLabels.count(name) || counterNames.count(name)) {
                warning(line, "Ignored, redefinition of label '" + name + "'");
                continue;
            }
            equs[name] = {value};
            lastEqu.push_back(name);
        }
        if (lastEqu.empty()) warning(line, "Attempting to append a string to an undefined label");
    }

    // Expands lines[begin, end) into statements; false stops all expansion
    // (at END, or on a fault that ends it).
    bool expand(const std::vector<SourceStatement>& lines, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const SourceStatement& line = lines[i];
            // FOR blocks that emit nothing still cost work; bound it too.
            if (++linesVisited > kMaxLinesVisited) {
                error(line, "FOR expansion too large (more than " + std::to_string(kMaxLinesVisited) +
                                " lines visited)");
                return false;
            }
            // ';assert' counts where the expansion reads it: not in a skipped block, not after END.
            std::string_view rest;
            if (commentKeyword(line.text, "assert", rest)) {
                out.asserts.push_back({line.line, line.text, tokenizeLine(stripComment(trimRight(rest)))});
            }
            if (line.tokens.empty()) continue;
            std::vector<Token> tokens = joinCounters(line);
            std::size_t labelEnd = skipLabels(tokens);
            if (keywordAt(tokens, labelEnd, "EQU")) {
                defineEqu(line, tokens, labelEnd, takeHeldLabels());
                continue;
            }
            lastEqu.clear();
            if (keywordAt(tokens, labelEnd, "END")) {
                recordEnd(line, tokens, labelEnd);
                return false;
            }
            if (keywordAt(tokens, labelEnd, "ROF")) {
                error(line, "ROF without FOR");
                continue;
            }
            if (keywordAt(tokens, labelEnd, "FOR")) {
                if (!expandFor(lines, i, end, tokens, labelEnd)) return false;
                continue;
            }
            std::vector<std::vector<Token>> expanded;
            if (!expandLine(line, tokens, expanded)) continue;
            for (auto& piece : expanded) {
                const std::size_t pieceLabels = skipLabels(piece);
                if (!piece.empty() && pieceLabels == piece.size()) {
                    held.push_back({line.line, line.text, std::move(piece)});
                    continue;
                }
                if (!emitHeld()) return false;
                for (std::size_t k = 0; k < pieceLabels; ++k) {
                    if (piece[k].kind == TokenKind::Name) seenLabels.insert(piece[k].text);
                }
                if (!emit(line, std::move(piece))) return false;
            }
        }
        return true;
    }

    // The value of a FOR count: labels of earlier instructions and CURLINE
    // count from where the expansion has got to.
    ExpressionResult forCount(const SourceStatement& line, const std::vector<Token>& countTokens) {
        std::vector<std::vector<Token>> countLines;
        if (!expandLine(line, countTokens, countLines)) return {false, 0, {}};
        if (countLines.size() != 1) {
            error(line, "FOR count is not an expression");
            return {false, 0, {}};
        }
        auto count = evaluateExpression(countLines[0], 0, countLines[0].size(),
                                        namesAt(placer.labels(), placer.instructionCount(), params), &out.registers);
        if (!count.ok) {
            error(line, "bad FOR count: " + count.error);
        } else if (count.value > kMaxForCount) {
            error(line, "FOR count " + std::to_string(count.value) + " too large (at most " +
                            std::to_string(kMaxForCount) + ")");
            count.ok = false;
        }
        return count;
    }

    // The line of the ROF that closes the FOR at lines[at], or `end` when none does.
    static std::size_t matchingRof(const std::vector<SourceStatement>& lines, std::size_t at, std::size_t end) {
        int depth = 1;
        for (std::size_t close = at + 1; close < end; ++close) {
            const std::size_t first = skipJoinedLabels(lines[close].tokens);
            if (keywordAt(lines[close].tokens, first, "FOR")) ++depth;
            if (keywordAt(lines[close].tokens, first, "ROF") && --depth == 0) return close;
        }
        return end;
    }

    void warnUnclosedRof() {
        if (unclosedRofWarned) return;
        out.diagnostics.push_back({false, 0, "Unclosed ROF", {}});
        unclosedRofWarned = true;
    }

    // Expands the FOR block starting at lines[i] (whose tokens are given) and moves i to its
    // ROF; false stops all expansion. A FOR without its ROF takes the rest of
    // the lines as its block, once, as the reference does (with a warning).
    bool expandFor(const std::vector<SourceStatement>& lines, std::size_t& i, std::size_t end, const std::vector<Token>& tokens,
                   std::size_t labelEnd) {
        const SourceStatement& line = lines[i];
        // Labels waiting from the lines before join the FOR line's; the last is the counter,
        // the others label the first statement of the expansion.
        std::vector<Token> labels = takeHeldLabels();
        for (std::size_t t = 0; t < labelEnd; ++t) {
            if (tokens[t].kind == TokenKind::Name) labels.push_back(tokens[t]);
        }
        const std::size_t close = matchingRof(lines, i, end);
        const std::size_t forAt = i;
        i = close;
        std::vector<Token> countTokens(tokens.begin() + static_cast<std::ptrdiff_t>(labelEnd) + 1, tokens.end());
        const ExpressionResult count = forCount(line, countTokens);
        if (!count.ok) return true;
        std::string counter;
        if (!labels.empty()) {
            counter = labels.back().text;
            counterNames.insert(counter);
            labels.pop_back();
        }
        if (!labels.empty() && !emit(line, labels)) return false;
        const bool closed = close < end;
        const std::int64_t repetitions = closed ? count.value : std::min<std::int64_t>(count.value, 1);
        // Labels on the ROF line label the place after each repetition, as in the reference
        // (which then warns of an unclosed ROF).
        const bool rofLabelled = closed && skipJoinedLabels(lines[close].tokens) > 0;
        if (rofLabelled) warnUnclosedRof();
        for (int k = 1; k <= repetitions; ++k) {
            if (!counter.empty()) counters.emplace_back(counter, k);
            bool going = expand(lines, forAt + 1, close);
            if (going && rofLabelled) {
                std::vector<Token> rofTokens = joinCounters(lines[close]);
                rofTokens.resize(skipLabels(rofTokens));
                going = emit(lines[close], rofTokens);
            }
            if (!counter.empty()) counters.pop_back();
            if (!going) return false;
        }
        if (!closed && repetitions > 0) warnUnclosedRof();
        return true;
    }

    // Names whose EQU came after their use, and counters outside their FOR (0).
    void finish() {
        std::vector<SourceStatement> done;
        done.reserve(out.statements.size());
        for (auto& statement : out.statements) {
            SourceStatement line{statement.line, statement.text, {}};
            std::vector<std::vector<Token>> lines;
            if (!expandLine(line, statement.tokens, lines, true)) continue;
            for (auto& piece : lines) {
                if (done.size() >= kMaxStatements) {
                    error(line, "too many statements after expansion (at most " + std::to_string(kMaxStatements) + ")");
                    out.statements = std::move(done);
                    return;
                }
                done.push_back({statement.line, statement.text, std::move(piece)});
            }
        }
        out.statements = std::move(done);
    }
};

}  // namespace

bool sourceFits(std::string_view source, PreprocessResult& out) {
    if (source.size() <= kMaxSourceBytes) return true;
    out.diagnostics.push_back({true, 0,
                               "source too large (" + std::to_string(source.size()) + " bytes, at most " +
                                   std::to_string(kMaxSourceBytes) + ")",
                               {}});
    return false;
}

std::vector<std::string_view> splitLines(std::string_view source) {
    std::vector<std::string_view> texts;
    for (std::size_t start = 0; start <= source.size();) {
        std::size_t newline = source.find('\n', start);
        if (newline == std::string_view::npos) newline = source.size();
        std::string_view text = source.substr(start, newline - start);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        texts.push_back(text);
        start = newline + 1;
        if (newline == source.size()) break;
    }
    return texts;
}

void readHeaderComments(const std::vector<std::string_view>& lines, PreprocessResult& out) {
    for (std::string_view text : lines) {
        std::string_view rest;
        if (commentKeyword(text, "name", rest)) {
            out.hasName = true;
            out.name = std::string(trimLeft(rest));
        } else if (commentKeyword(text, "author", rest)) {
            out.hasAuthor = true;
            out.author = std::string(trimLeft(rest));
        }
    }
}

LineRange redcodeSection(const std::vector<std::string_view>& lines) {
    std::size_t first = 0;
    std::size_t last = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!isRedcodeLine(lines[i])) continue;
        if (first == 0) {
            first = i + 1;
        } else {
            last = i;
            break;
        }
    }
    if (first == 0) last = lines.size();
    return {first, last};
}

std::vector<SourceStatement> readSection(const std::vector<std::string_view>& lines, LineRange section) {
    std::vector<SourceStatement> body;
    for (std::size_t i = section.first; i < section.last; ++i) {
        std::string_view text = lines[i];
        std::vector<Token> tokens = tokenizeLine(stripComment(text));
        std::string_view rest;
        if (tokens.empty() && !commentKeyword(text, "assert", rest)) continue;
        body.push_back({static_cast<int>(i + 1), std::string(text), std::move(tokens)});
    }
    return body;
}

void expandStatements(const std::vector<SourceStatement>& body, const MatchParameters& params, PreprocessResult& out) {
    Expander expander{params, {}, {}, {}, {}, {}, out, {}, {}};
    expander.expand(body, 0, body.size());
    if (!expander.ended) expander.emitHeld();
    expander.finish();
    // END's operand and the assertions take EQU text too, with no FOR counter current.
    auto substitute = [&](SourceStatement& statement) {
        std::vector<std::vector<Token>> lines;
        SourceStatement line{statement.line, statement.text, {}};
        if (expander.expandLine(line, statement.tokens, lines, true)) statement.tokens = lines.front();
    };
    if (out.hasEnd) substitute(out.endStatement);
    for (auto& assertion : out.asserts) substitute(assertion);
    out.ok = true;
    for (const auto& diagnostic : out.diagnostics) {
        if (diagnostic.isError) out.ok = false;
    }
}

}  // namespace mars
