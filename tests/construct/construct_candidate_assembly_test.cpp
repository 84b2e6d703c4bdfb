// Every candidate of every strategy, written as tmp.red, assembles in our simulator without error
// under the settings that produced it, and the simulator reads back exactly the instructions built.
#include <gtest/gtest.h>

#include <string>

#include "app/evolver.h"
#include "app/evolver_adapters.h"
#include "construct/candidate_builder.h"
#include "construct/step_size.h"
#include "hill/hill_store.h"
#include "mars/assembler.h"
#include "platform/scripted_console.h"
#include "warrior/candidate_file_writer.h"
#include "warrior/vocabulary.h"

namespace {

using namespace tessaro;

// One simulator setup together with the sweep of candidate lengths tried under it. maxLength is
// both the simulator's limit and the last length tried, so the longest candidates sit exactly on
// the limit.
struct Environment {
    const char* name;
    // minDistance equals maxLength in every row below, because the simulator refuses a warrior
    // distance smaller than the warrior length.
    int coreSize, cycles, processes, maxLength, minDistance;
    int evoLenStep;  // lengths 5, 5 + step, ... up to maxLength
    // Counted per hint mode as well as per length: 60 with six modes makes 360 candidates of one
    // length.
    int candidatesPerLength;
};

// The simulator's reading of an opcode text such as "mov.i " or "jmn   ".
struct OpcodeReading {
    mars::Opcode opcode;
    // When false, the text named no modifier and the modifier field holds only a placeholder that
    // must not be compared.
    bool hasModifier;
    mars::Modifier modifier;
};

// Works from the vocabulary's text rather than the entry number, so the comparison does not depend
// on how entries are numbered. An unknown name is not reported here: it reads as NOP and shows up
// later as an opcode mismatch.
OpcodeReading readOpcode(std::string_view text) {
    static const std::pair<const char*, mars::Opcode> names[] = {
        {"dat", mars::Opcode::DAT}, {"mov", mars::Opcode::MOV}, {"add", mars::Opcode::ADD}, {"sub", mars::Opcode::SUB},
        {"mul", mars::Opcode::MUL}, {"div", mars::Opcode::DIV}, {"mod", mars::Opcode::MOD}, {"jmp", mars::Opcode::JMP},
        {"jmz", mars::Opcode::JMZ}, {"jmn", mars::Opcode::JMN}, {"djn", mars::Opcode::DJN}, {"spl", mars::Opcode::SPL},
        {"slt", mars::Opcode::SLT}, {"seq", mars::Opcode::SEQ}, {"sne", mars::Opcode::SNE}, {"nop", mars::Opcode::NOP},
    };
    static const std::pair<const char*, mars::Modifier> modifiers[] = {
        {"a", mars::Modifier::A}, {"b", mars::Modifier::B}, {"ab", mars::Modifier::AB}, {"ba", mars::Modifier::BA},
        {"f", mars::Modifier::F}, {"x", mars::Modifier::X}, {"i", mars::Modifier::I},
    };
    OpcodeReading r{mars::Opcode::NOP, false, mars::Modifier::F};
    const std::string_view name = text.substr(0, 3);
    for (const auto& [n, op] : names) if (name == n) r.opcode = op;
    // The size test must come first, since a bare three-letter name has no fourth character. In
    // "jmn   " that character is a space, so no modifier is read.
    if (text.size() > 3 && text[3] == '.') {
        // Trailing padding has to go before the lookup, which compares whole strings: "mov.i "
        // leaves "i " and then "i".
        std::string_view m = text.substr(4);
        while (!m.empty() && m.back() == ' ') m.remove_suffix(1);
        for (const auto& [n, mod] : modifiers) {
            if (m == n) {
                r.hasModifier = true;
                r.modifier = mod;
            }
        }
    }
    return r;
}

// Looks at the first character only, so the text must not be empty. Whatever is not listed, '$'
// included, reads as Direct.
mars::Mode readMode(std::string_view text) {
    switch (text[0]) {
    case '#': return mars::Mode::Immediate;
    case '@': return mars::Mode::BIndirect;
    case '*': return mars::Mode::AIndirect;
    case '<': return mars::Mode::BPredecrement;
    case '>': return mars::Mode::BPostincrement;
    case '{': return mars::Mode::APredecrement;
    case '}': return mars::Mode::APostincrement;
    default: return mars::Mode::Direct;
    }
}

// Brings a field into 0 to coreSize - 1. The remainder in C++ keeps the sign of the dividend,
// hence the correction: with core size 80, -3 gives -3 and then 77, while 83 gives 3. coreSize
// must be positive.
int normalised(long long value, int coreSize) {
    const long long m = value % coreSize;
    return static_cast<int>(m < 0 ? m + coreSize : m);
}

TEST(ConstructCandidateAssembly, EveryStrategysCandidatesAssembleAsBuilt) {
    const Environment environments[] = {
        {"nano", 80, 800, 80, 5, 5, 1, 800},
        {"tiny", 800, 8000, 800, 20, 20, 1, 60},
        {"standard", 8000, 80000, 8000, 100, 100, 5, 30},
    };
    int assembled = 0;
    for (const Environment& env : environments) {
        mars::MatchParameters params;
        params.coreSize = env.coreSize;
        params.cycles = env.cycles;
        params.maxProcesses = env.processes;
        params.maxLength = env.maxLength;
        params.minDistance = env.minDistance;
        for (int evoLen = 5; evoLen <= env.maxLength; evoLen += env.evoLenStep) {
            for (int hintMode : {0, 1, 2, 3, 4, 7}) {
                ScriptedConsole console;
                // A fixed seed makes a failure repeatable. The factor is larger than any hint
                // mode, so each pair of length and mode has its own seed: length 5 with mode 7
                // gives 662.
                Evolver evolver(console, static_cast<std::uint64_t>(evoLen * 131 + hintMode));
                Settings& s = evolver.settings;
                s.warriorName = "Evo";
                s.warriorAuthor = "Tessaro";
                s.warriorType = env.name;
                s.coreSize = env.coreSize;
                s.maxLength = env.maxLength;
                s.evoLen = evoLen;
                s.hintMode = hintMode;
                s.hillSize = 10;
                s.mutation = 0;
                s.splWeight = 10, s.movWeight = 30, s.addWeight = 15, s.sneWeight = 10, s.seqWeight = 10;
                s.djnWeight = 10, s.jmnWeight = 5, s.jmzWeight = 5, s.jmpWeight = 10;
                evolver.candidate = Warrior(evoLen);
                // Has to follow the assignments above, because the ranges are computed from these
                // settings.
                evolver.ranges = makeFieldRanges(s);
                for (int i = 0; i < env.candidatesPerLength; ++i) {
                    // The first pass draws too, so no candidate is built before a step size has
                    // been drawn. Thirty candidates share three draws.
                    if (i % 10 == 0) drawStepSize(evolver);
                    // Chosen before the build, which takes the strategy from evolver.construction.
                    evolver.construction.strategy = chooseCycleStrategy(evolver);
                    buildCandidate(evolver, false);
                    const int strategy = evolver.construction.strategy;
                    std::string source;
                    for (const std::string& line :
                         candidateFileLines(CandidateFileInput{s, 41, evolver.candidate, strategy, "01:02:03 04-05-2026",
                                                               evolver.optimizerConstants, evolver.random, "."})) {
                        source += line + "\r\n";
                    }
                    const mars::AssemblyResult result = mars::assembleWarrior(source, params);
                    ++assembled;
                    ASSERT_TRUE(result.ok) << env.name << " strategy " << strategy << "\n"
                                           << mars::formatDiagnostics(result, "tmp.red") << source;
                    ASSERT_TRUE(result.diagnostics.empty()) << mars::formatDiagnostics(result, "tmp.red") << source;
                    // A candidate must fill its whole length, so an instruction lost or added on
                    // the way through the text fails here.
                    ASSERT_EQ(static_cast<int>(result.warrior.code.size()), evoLen) << source;
                    for (int p = 1; p <= evoLen; ++p) {
                        const Instruction& in = evolver.candidate.at(p);
                        // Candidate positions count from 1, the assembled code from 0.
                        const mars::Instruction& got = result.warrior.code[static_cast<std::size_t>(p - 1)];
                        const OpcodeReading op = readOpcode(opcodeText(in.opcode));
                        ASSERT_EQ(got.opcode, op.opcode) << "position " << p << "\n" << source;
                        // Where the text names no modifier the assembler supplies one itself, and
                        // that choice is not compared.
                        if (op.hasModifier) {
                            ASSERT_EQ(got.modifier, op.modifier) << "position " << p;
                        }
                        ASSERT_EQ(got.aMode, readMode(modeText(in.aMode))) << "position " << p;
                        ASSERT_EQ(got.bMode, readMode(modeText(in.bMode))) << "position " << p;
                        // Built values may be negative or exceed the core, so they are reduced
                        // before being compared with the assembler's.
                        ASSERT_EQ(got.aValue, normalised(in.aValue, env.coreSize)) << "position " << p;
                        ASSERT_EQ(got.bValue, normalised(in.bValue, env.coreSize)) << "position " << p;
                    }
                }
            }
        }
    }
    // Lengths times modes times candidates: 4800 + 5760 + 3600 = 14160. The count fails if a
    // change to the loops or the table silently skips some of the work.
    EXPECT_EQ(assembled, 1 * 6 * 800 + 16 * 6 * 60 + 20 * 6 * 30);
}

}  // namespace
