// Listing of one assembled warrior: header line, ORG line, one line per instruction.
// The start instruction carries the label START.
#include "mars/listing.h"

#include <cstdio>

namespace mars {

namespace {

// Builds the listing as one string, formatting each instruction into a fixed buffer and appending
// it. Field values above half the core size are shown as negative: with a core of 8000, 4000 stays
// 4000 and 4001 becomes -3999. The stored instructions are left unchanged.
long long signedField(std::int32_t value, int coreSize) {
    return value > coreSize / 2 ? static_cast<long long>(value) - coreSize : value;
}

}  // namespace

std::string formatListing(const LoadedWarrior& warrior) {
    std::string text = "Program \"" + warrior.name + "\" (length " + std::to_string(warrior.code.size()) +
                       ") by \"" + warrior.author + "\"\n\n";
    // An offset outside the code matches no instruction, so no line would carry START; the ORG
    // line naming it is then omitted.
    bool startInside = warrior.startOffset >= 0 && warrior.startOffset < static_cast<int>(warrior.code.size());
    if (startInside) text += "       ORG      START\n";
    char line[128];
    for (std::size_t i = 0; i < warrior.code.size(); ++i) {
        const Instruction& in = warrior.code[i];
        // The flags may be fewer than the instructions; those without one are listed under their
        // opcode's name.
        bool cmp = i < warrior.writtenAsCmp.size() && warrior.writtenAsCmp[i];
        std::string op = std::string(cmp ? "CMP" : opcodeName(in.opcode)) + "." + modifierName(in.modifier);
        std::snprintf(line, sizeof line, "%-6s %-6s %c%6lld, %c%6lld     \n",
                      static_cast<int>(i) == warrior.startOffset ? "START" : "", op.c_str(), modeSymbol(in.aMode),
                      signedField(in.aValue, warrior.coreSize), modeSymbol(in.bMode),
                      signedField(in.bValue, warrior.coreSize));
        text += line;
    }
    text += "\n";
    return text;
}

}  // namespace mars
