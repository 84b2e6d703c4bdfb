// Deterministic random warriors for conformance tests, the differential check
// and benchmarks: random code and the shapes an evolver builds, plus source text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mars/redcode.h"

namespace mars {

// A small deterministic generator (splitmix64) so that a seed gives the same
// warrior on every platform and library.
struct GeneratorRandom {
    std::uint64_t state = 0;
    std::uint64_t next();
    int below(int bound);  // 0 .. bound-1, bound > 0
};

enum class WarriorShape { Random, Bomber, Paper, Scanner, Clear, Imp, PSpace };
inline constexpr int kWarriorShapeCount = 7;

// A warrior of at most `maxLength` instructions with fields normalised into
// `coreSize`. The shape is drawn from the seed unless given.
LoadedWarrior generateWarrior(std::uint64_t seed, int coreSize, int maxLength);
LoadedWarrior generateWarrior(std::uint64_t seed, int coreSize, int maxLength, WarriorShape shape);

// Coverage warriors: number `index` (0 .. kCoverageCount-1) starts with the
// instruction opcode index / 448, modifier (index / 64) % 7, A mode
// (index / 8) % 8 and B mode index % 8, followed by random code.
inline constexpr int kCoverageCount = kOpcodeCount * kModifierCount * kModeCount * kModeCount;
LoadedWarrior coverageWarrior(int index, int coreSize, int maxLength);

// Redcode source the reference assembles into exactly `warrior`.
std::string warriorSource(const LoadedWarrior& warrior);

// A generated fight: a pair of warriors drawn from `seed` and the command-line
// settings to run it with (named nano, tiny or standard).
struct GeneratedCase {
    std::string setting;
    std::uint64_t seed = 0;
    int rounds = 1;
    int fixedPosition = 0;
    bool permutate = false;
};

// The -s -c -p -l -d values of a named setting; false for an unknown name.
bool settingParameters(const std::string& setting, MatchParameters& params);

// Draws rounds, position and -P for a case of `setting` from `seed`.
GeneratedCase generateCase(std::uint64_t seed, const std::string& setting);

// The two warriors of a case.
std::vector<LoadedWarrior> casePair(const GeneratedCase& generated);

// The arguments (after the program name) of the -b -k run of a case.
std::vector<std::string> caseArguments(const GeneratedCase& generated, const std::string& file1,
                                       const std::string& file2);

}  // namespace mars
