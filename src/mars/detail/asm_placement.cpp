// The label pass over statements and the names expressions resolve through it.
#include "mars/detail/asm_placement.h"

#include <algorithm>

#include "mars/detail/opcode_spellings.h"

namespace mars {

// The comparison ignores case, so no spelling of an opcode or pseudo-opcode can serve as a label.
bool isStatementKeyword(std::string_view name) {
    for (const auto& spelling : kOpcodeSpellings) {
        if (sameKeyword(name, spelling.name)) return true;
    }
    for (auto keyword : kPseudoOpcodes) {
        if (sameKeyword(name, keyword)) return true;
    }
    return false;
}

// For "a b: MOV 0" this gives 3, the index of MOV. A line of labels alone gives tokens.size(),
// which callers test for. StatementPlacer::place walks labels by the same rule, and the two must
// stay in step.
std::size_t skipLabels(const std::vector<Token>& tokens) {
    std::size_t i = 0;
    while (i < tokens.size() && tokens[i].kind == TokenKind::Name && !isStatementKeyword(tokens[i].text)) {
        ++i;
        if (i < tokens.size() && tokens[i].kind == TokenKind::Symbol && tokens[i].text == ":") ++i;
    }
    return i;
}

// Unlike keywords, these names match only in upper case. `value` is left untouched when the result
// is false.
bool predefinedValue(std::string_view name, const MatchParameters& params, std::int64_t& value) {
    if (name == "CORESIZE") value = params.coreSize;
    else if (name == "MAXPROCESSES") value = params.maxProcesses;
    else if (name == "MAXCYCLES") value = params.cycles;
    else if (name == "MAXLENGTH") value = params.maxLength;
    else if (name == "MINDISTANCE") value = params.minDistance;
    else if (name == "ROUNDS") value = params.rounds;
    else if (name == "PSPACESIZE") value = params.pspaceSize;
    else if (name == "WARRIORS") value = params.warriorCount;
    else if (name == "VERSION") value = 92;
    else return false;
    return true;
}

// The resolver keeps references to `labels` and `params`, so both must outlive it; `address` is
// copied.
NameResolver namesAt(const LabelTable& labels, int address, const MatchParameters& params) {
    return [&labels, address, &params](std::string_view name, std::int64_t& value, std::string& message) {
        auto found = labels.find(name);
        if (found != labels.end()) {
            // Labels are looked up first, so one named CURLINE or CORESIZE hides the built-in
            // name. A label at 2 seen from address 5 gives -3.
            value = found->second - address;
            return true;
        }
        if (name == "CURLINE") {
            value = address;
            return true;
        }
        if (predefinedValue(name, params, value)) return true;
        message = "Undefined label or symbol: '" + std::string(name) + "'";
        return false;
    };
}

// Collects the leading labels into waiting_, then lets the keyword decide whether they are
// defined, kept or discarded. `index` is stored in the layout as given, so it must be the
// statement's position in the list the layout is read against.
StatementPlacer::Placed StatementPlacer::place(const SourceStatement& statement, std::size_t index) {
    const auto& tokens = statement.tokens;
    std::size_t i = 0;
    Placed placed;
    bool redefined = false;
    while (i < tokens.size() && tokens[i].kind == TokenKind::Name && !isStatementKeyword(tokens[i].text)) {
        const std::string& name = tokens[i].text;
        // Names still waiting count as taken too, so "a a MOV" is a redefinition although "a" has
        // no address yet.
        if (layout_.labels.count(name) || std::find(waiting_.begin(), waiting_.end(), name) != waiting_.end()) {
            // The statement is dropped; its other labels go to the next instruction.
            if (!redefined) placed.name = name;
            redefined = true;
        } else {
            waiting_.push_back(name);
        }
        ++i;
        if (i < tokens.size() && tokens[i].kind == TokenKind::Symbol && tokens[i].text == ":") ++i;
    }
    placed.keyword = i;
    if (redefined) {
        // Tested before the keyword, so a dropped instruction is not counted and the next one
        // takes its address. With "a" already defined, "a b DAT 0" leaves "b" waiting for that
        // next instruction.
        placed.kind = Kind::Redefinition;
    } else if (i == tokens.size()) {
        placed.kind = Kind::LabelsOnly;
    } else if (tokens[i].kind != TokenKind::Name) {
        placed.kind = Kind::Faulty;
        placed.name = tokens[i].text;
        // The waiting labels go with the faulty statement; they were never defined, so a later
        // line may use these names again.
        waiting_.clear();
    } else if (sameKeyword(tokens[i].text, "ORG") || sameKeyword(tokens[i].text, "PIN")) {
        placed.kind = sameKeyword(tokens[i].text, "ORG") ? Kind::Org : Kind::Pin;
        // ORG and PIN are not counted as instructions, so their labels share the address of the
        // instruction that follows.
        defineWaiting();
        if (placed.kind == Kind::Org) {
            layout_.orgs.emplace_back(index, instructionCount());
        } else {
            layout_.pins.push_back(index);
        }
    } else if (sameKeyword(tokens[i].text, "EQU") || sameKeyword(tokens[i].text, "FOR") ||
               sameKeyword(tokens[i].text, "ROF") || sameKeyword(tokens[i].text, "END")) {
        placed.kind = Kind::Misplaced;
        placed.name = tokens[i].text;
        waiting_.clear();
    } else {
        placed.kind = Kind::Instruction;
        // Must come before the push_back: the count is then this instruction's own address. After
        // two instructions the labels here get 2; in the other order they would get 3.
        defineWaiting();
        layout_.instructions.push_back({index, i});
    }
    return placed;
}

// Call it after the last place() and before takeLayout(), which moves the label table out. With an
// END the returned list is empty, since defineWaiting clears it.
std::vector<std::string> StatementPlacer::finish(bool hasEnd, const std::vector<std::string>& endLabels) {
    if (hasEnd) {
        for (const auto& name : endLabels) {
            if (std::find(waiting_.begin(), waiting_.end(), name) == waiting_.end()) waiting_.push_back(name);
        }
        defineWaiting();
    }
    return waiting_;
}

void StatementPlacer::defineWaiting() {
    // emplace keeps an existing entry, so an END label already defined earlier keeps its first
    // address.
    for (const auto& name : waiting_) layout_.labels.emplace(name, instructionCount());
    waiting_.clear();
}

}  // namespace mars
