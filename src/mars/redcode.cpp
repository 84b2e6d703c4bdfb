// Texts of opcodes, modifiers and addressing modes.
// Used by the assembler's tables and by the listings.
#include "mars/redcode.h"

#include "mars/detail/opcode_spellings.h"

namespace mars {

const char* opcodeName(Opcode opcode) {
    // The names are string literals, so their views end in a NUL.
    return kOpcodeSpellings[static_cast<int>(opcode)].name.data();
}

const char* modifierName(Modifier modifier) {
    static const char* const names[kModifierCount] = {"A", "B", "AB", "BA", "F", "X", "I"};
    return names[static_cast<int>(modifier)];
}

char modeSymbol(Mode mode) {
    static const char symbols[kModeCount] = {'#', '$', '*', '@', '{', '<', '}', '>'};
    return symbols[static_cast<int>(mode)];
}

}  // namespace mars
