// The assembled form of a Redcode warrior and the parameters of a match.
// Shared by the assembler (which produces it) and the simulator (which runs it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mars {

enum class Opcode : std::uint8_t {
    DAT, MOV, ADD, SUB, MUL, DIV, MOD, JMP, JMZ, JMN, DJN, SPL, SLT, SEQ, SNE, NOP, LDP, STP
};
inline constexpr int kOpcodeCount = 18;  // CMP assembles as SEQ

enum class Modifier : std::uint8_t { A, B, AB, BA, F, X, I };
inline constexpr int kModifierCount = 7;

// '#', '$', '*', '@', '{', '<', '}', '>'
enum class Mode : std::uint8_t {
    Immediate, Direct, AIndirect, BIndirect, APredecrement, BPredecrement, APostincrement, BPostincrement
};
inline constexpr int kModeCount = 8;

// One core cell. Fields are always normalised into 0 .. coreSize-1.
struct Instruction {
    Opcode opcode = Opcode::DAT;
    Modifier modifier = Modifier::F;
    Mode aMode = Mode::Direct;
    Mode bMode = Mode::Direct;
    std::int32_t aValue = 0;
    std::int32_t bValue = 0;
};

// The distance between the warriors' starts that a distance setting stands for: 0 means the
// warrior length.
constexpr long long resolvedDistance(long long distance, long long length) { return distance == 0 ? length : distance; }

// The parameters of one match, as set on the command line (-s -c -p -l -d -r -S).
struct MatchParameters {
    int coreSize = 8000;
    int cycles = 80000;
    int maxProcesses = 8000;
    int maxLength = 100;
    int minDistance = 100;  // already resolved: 0 on the command line means maxLength
    int rounds = 1;
    int pspaceSize = 500;   // already resolved from the core size when not given
    int warriorCount = 2;
};

// A warrior ready to load: its instructions (fields normalised), start offset
// within the code, and its P-space identity.
struct LoadedWarrior {
    std::string name = "Unknown";
    std::string author = "Anonymous";
    std::vector<Instruction> code;
    int startOffset = 0;
    bool hasPin = false;
    std::int64_t pin = 0;
    int coreSize = 8000;  // the core size the fields were normalised with
    // Per instruction: written as CMP (runs as SEQ, listed as CMP). Empty means none.
    std::vector<bool> writtenAsCmp;
};

}  // namespace mars

namespace mars {

// Upper-case texts as the listings print them.
const char* opcodeName(Opcode opcode);
const char* modifierName(Modifier modifier);
char modeSymbol(Mode mode);

}  // namespace mars
