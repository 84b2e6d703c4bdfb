// The opcode names Redcode source may use, the one table behind the listings'
// names, the assembler's opcodes and the keywords that end a statement's labels.
#pragma once

#include <string_view>

#include "mars/redcode.h"

namespace mars {

struct OpcodeSpelling {
    std::string_view name;  // upper case, as listed
    Opcode opcode;
    bool cmp;               // the old name of SEQ, listed as written
};

// Entry i is opcode i for every opcode; CMP follows.
inline constexpr OpcodeSpelling kOpcodeSpellings[] = {
    {"DAT", Opcode::DAT, false}, {"MOV", Opcode::MOV, false}, {"ADD", Opcode::ADD, false},
    {"SUB", Opcode::SUB, false}, {"MUL", Opcode::MUL, false}, {"DIV", Opcode::DIV, false},
    {"MOD", Opcode::MOD, false}, {"JMP", Opcode::JMP, false}, {"JMZ", Opcode::JMZ, false},
    {"JMN", Opcode::JMN, false}, {"DJN", Opcode::DJN, false}, {"SPL", Opcode::SPL, false},
    {"SLT", Opcode::SLT, false}, {"SEQ", Opcode::SEQ, false}, {"SNE", Opcode::SNE, false},
    {"NOP", Opcode::NOP, false}, {"LDP", Opcode::LDP, false}, {"STP", Opcode::STP, false},
    {"CMP", Opcode::SEQ, true},
};
static_assert(sizeof kOpcodeSpellings / sizeof kOpcodeSpellings[0] == kOpcodeCount + 1);

// The pseudo-opcodes, which end a statement's labels like the opcodes.
inline constexpr std::string_view kPseudoOpcodes[] = {"ORG", "END", "EQU", "FOR", "ROF", "PIN"};

}  // namespace mars
