// Texts of opcodes, modifiers and addressing modes.
// Used by the assembler's tables and by the listings.
#include "mars/redcode.h"

namespace mars {

const char* opcodeName(Opcode opcode) {
    static const char* const names[kOpcodeCount] = {"DAT", "MOV", "ADD", "SUB", "MUL", "DIV",
                                                    "MOD", "JMP", "JMZ", "JMN", "DJN", "SPL",
                                                    "SLT", "SEQ", "SNE", "NOP", "LDP", "STP"};
    return names[static_cast<int>(opcode)];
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
