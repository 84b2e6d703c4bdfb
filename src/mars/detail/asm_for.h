// FOR expansion: works through the lines in order, defining EQUs, repeating FOR blocks with
// their counters and handing each statement, substituted, to the label pass.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "mars/detail/asm_equ.h"
#include "mars/detail/asm_placement.h"
#include "mars/detail/asm_preprocessor.h"

namespace mars {

// Where the expanded statements go, in order: the result's list and the label pass over it.
// A line of labels alone waits for the statement after it, as the reference joins them: an
// EQU or FOR takes the waiting labels as its own; anything else is emitted after them.
class StatementSink {
public:
    explicit StatementSink(PreprocessResult& out) : out_(out) {}

    // False once the statements exceed kMaxStatements (reported once).
    bool emit(const SourceStatement& line, std::vector<Token> tokens);
    // Emits a statement whose leading labels count as labels seen (an EQU of that name is refused).
    bool emitLabelled(const SourceStatement& line, std::vector<Token> tokens);
    void hold(SourceStatement labels) { held_.push_back(std::move(labels)); }
    bool emitHeld();
    std::vector<Token> takeHeldLabels();

    bool labelSeen(std::string_view name) const { return seenLabels_.count(name) > 0; }
    const StatementPlacer& placer() const { return placer_; }
    // The end of the code: the labels still waiting, and END's own, are placed.
    void finish(bool hasEnd, const std::vector<std::string>& endLabels);

private:
    PreprocessResult& out_;
    StatementPlacer placer_;
    std::vector<SourceStatement> held_;
    std::set<std::string, std::less<>> seenLabels_;
    bool tooLarge_ = false;
};

// One pass over the section's lines, as the reference reads them: an EQU is known from its
// line on, so a name is replaced when its EQU came earlier (FOR counters then take their
// current values). EQU texts are kept as written (after '&' joining), so a counter in a text
// takes the value current where the name is used.
class ForExpansion {
public:
    ForExpansion(const MatchParameters& params, EquTable& equs, StatementSink& sink, PreprocessResult& out)
        : params_(params), equs_(equs), sink_(sink), out_(out) {}

    // Expands every line up to END; the labels of the END line, when there is one.
    std::vector<std::string> run(const std::vector<SourceStatement>& lines);
    bool ended() const { return ended_; }

private:
    void error(const SourceStatement& line, std::string text);
    void warning(const SourceStatement& line, std::string text);

    // A line's text (without its comment) with the current counters joined, and its tokens.
    struct JoinedLine {
        std::string text;
        std::vector<Token> tokens;
    };

    // How expanding a statement, a FOR block or a range of lines ended. Continue: the next
    // line is read. Failed: an error was reported there and what it would have given is
    // left out; the next line is read. Stop: nothing more is expanded (END was reached, or
    // a limit whose error is reported).
    enum class Flow { Continue, Failed, Stop };

    // A range of lines gives Continue or Stop: the errors of its lines are reported as they
    // come and the line after each is read.
    Flow expand(const std::vector<SourceStatement>& lines, std::size_t begin, std::size_t end);
    Flow expandStatement(const SourceStatement& line, const JoinedLine& joined);
    Flow expandEquBlock(const SourceStatement& line, const JoinedLine& joined);
    void defineEqu(const SourceStatement& line, const JoinedLine& joined, std::size_t labelEnd,
                   const std::vector<Token>& heldLabels);
    void recordEnd(const SourceStatement& line, const std::vector<Token>& tokens, std::size_t labelEnd);
    Flow expandFor(const std::vector<SourceStatement>& lines, std::size_t& i, std::size_t end,
                   const std::vector<Token>& tokens, std::size_t labelEnd);
    ExpressionResult forCount(const SourceStatement& line, const std::vector<Token>& countTokens);
    bool joinCounters(const SourceStatement& line, JoinedLine& joined) const;
    void warnUnclosedRof();

    const MatchParameters& params_;
    EquTable& equs_;
    StatementSink& sink_;
    PreprocessResult& out_;
    ForCounters counters_;
    std::vector<std::string> endLabels_;
    bool ended_ = false;  // END reached: nothing more is read
    std::size_t linesVisited_ = 0;
    int equBlockDepth_ = 0;  // EQU texts holding FOR blocks, expanded one inside another
    bool unclosedRofWarned_ = false;
};

}  // namespace mars
