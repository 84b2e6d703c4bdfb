// Random warriors: uniformly random instructions and mutated templates of
// bombers, papers, scanners, clears, imps and P-space switchers.
#include "support/warrior_generator.h"

#include <algorithm>

namespace mars {

// Builds test warriors and the fights they run in from seeds, so equal arguments give equal
// results. generateWarrior and coverageWarrior each set up a Builder around a GeneratorRandom; the
// template methods append instructions through add() and then mutate a few of them, and
// warriorSource turns a finished warrior into Redcode text. generateCase draws the run settings,
// from which casePair and caseArguments derive the two warriors and the command line. Each
// generator has one running state, so adding, removing or reordering a draw shifts the later ones.
std::uint64_t GeneratorRandom::next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The remainder is taken on unsigned values, so the result is not negative and fits an int. A
// bound of 0 would divide by zero, so callers must keep it at 1 or more.
int GeneratorRandom::below(int bound) { return static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }

namespace {

struct Builder {
    GeneratorRandom& rng;
    int m;
    int maxLength;
    LoadedWarrior w;

    // % keeps the sign of v, so m is added before a second remainder: with m = 80, -2 becomes (-2
    // + 80) % 80 = 78.
    int norm(long long v) const { return static_cast<int>(((v % m) + m) % m); }
    int smallField() { return norm(rng.below(21) - 10); }
    // Half the draws are offsets from -10 to 10, a quarter fall anywhere in the core and a quarter
    // lie within maxLength cells on either side.
    int anyField() {
        switch (rng.below(4)) {
        case 0: return norm(rng.below(m));
        case 1: return norm(rng.below(2 * maxLength + 1) - maxLength);
        default: return smallField();
        }
    }
    Opcode anyOpcode() { return static_cast<Opcode>(rng.below(kOpcodeCount)); }
    Modifier anyModifier() { return static_cast<Modifier>(rng.below(kModifierCount)); }
    Mode anyMode() { return static_cast<Mode>(rng.below(kModeCount)); }
    // Braces evaluate their parts from left to right, which fixes the order of the draws. Ordinary
    // call arguments have no such order, and a seed could then give different warriors on
    // different compilers.
    Instruction randomInstruction() {
        return Instruction{anyOpcode(), anyModifier(), anyMode(), anyMode(), anyField(), anyField()};
    }
    // Instructions beyond maxLength are dropped without notice, so a template is cut to its first
    // lines: at length 5 the paper loses two of its seven. Arguments that draw random numbers are
    // evaluated even for a dropped line, so the length limit does not disturb the draws made while
    // a template is added.
    void add(Opcode op, Modifier mod, Mode am, long long a, Mode bm, long long b) {
        if (static_cast<int>(w.code.size()) < maxLength) w.code.push_back(Instruction{op, mod, am, bm, norm(a), norm(b)});
    }
    // Gives 2 .. m / 2 + 1 before wrapping, so 2 .. 41 for a core of 80. The max keeps the bound
    // positive in a tiny core.
    int step() { return norm(rng.below(std::max(2, m / 2)) + 2); }
    // The evolver mutates its templates: change a few parts at random.
    void mutate(int chances) {
        for (int i = 0; i < chances && !w.code.empty(); ++i) {
            // A chance takes effect one time in three, so mutate(3) makes one change on average.
            if (rng.below(3) != 0) continue;
            Instruction& ins = w.code[static_cast<std::size_t>(rng.below(static_cast<int>(w.code.size())))];
            switch (rng.below(6)) {
            case 0: ins.opcode = anyOpcode(); break;
            case 1: ins.modifier = anyModifier(); break;
            case 2: ins.aMode = anyMode(); break;
            case 3: ins.bMode = anyMode(); break;
            case 4: ins.aValue = anyField(); break;
            default: ins.bValue = anyField(); break;
            }
        }
    }

    // The shapes, as the evolver's templates before mutation.
    using O = Opcode;
    using M = Modifier;
    using D = Mode;
    void randomCode() {
        const int length = 1 + rng.below(maxLength);
        for (int i = 0; i < length; ++i) w.code.push_back(randomInstruction());
    }
    // The DAT at index 3 is both bomb and pointer. ADD raises its B field by s, MOV copies the DAT
    // to the cell that field points at, and JMP returns to the ADD, so before mutation the bombs
    // land at 3 + s, 3 + 2s and so on.
    void bomber() {
        const int s = step();
        add(O::ADD, M::AB, D::Immediate, s, D::Direct, 3);
        add(O::MOV, M::I, D::Direct, 2, D::BIndirect, 2);
        add(O::JMP, M::B, D::Direct, -2, D::Direct, 0);
        add(O::DAT, M::F, D::Immediate, 0, D::Immediate, 0);
        mutate(3);
    }
    void paper() {
        const int s = step();
        add(O::SPL, M::B, D::Direct, 1, D::Direct, 0);
        add(O::SPL, M::B, D::Direct, 1, D::Direct, 0);
        add(O::MOV, M::I, D::APostincrement, 0, D::BPostincrement, s);   // copy loop
        add(O::MOV, M::I, D::APostincrement, -1, D::BPostincrement, -1);
        add(O::JMN, M::A, D::Direct, -2, D::AIndirect, -2);
        add(O::SPL, M::B, D::BIndirect, -2, D::Direct, 0);
        add(O::MOV, M::I, D::Immediate, 0, D::BPredecrement, -3);
        mutate(4);
    }
    void scanner() {
        const int s = step();
        add(O::ADD, M::F, D::Direct, 4, D::Direct, 5);
        add(O::SNE, M::I, D::AIndirect, 4, D::BIndirect, 4);
        add(O::JMP, M::B, D::Direct, -2, D::Direct, 0);
        add(O::MOV, M::I, D::Direct, 3, D::AIndirect, 2);
        add(O::JMP, M::B, D::Direct, -4, D::Direct, 0);
        add(O::DAT, M::F, D::Immediate, s, D::Immediate, s);
        add(O::DAT, M::F, D::Direct, 10, D::Direct, 10 + s / 2);
        mutate(3);
    }
    void clear() {
        add(O::SPL, M::B, D::Direct, 0, D::Direct, 0);
        add(O::MOV, M::I, D::Direct, 2, D::BPostincrement, 3);
        add(O::DJN, M::F, D::Direct, -1, D::BPredecrement, 2);
        add(O::DAT, M::F, D::Immediate, 0, D::Immediate, 0);
        add(O::DAT, M::F, D::Immediate, 0, D::Immediate, anyField());
        mutate(3);
    }
    void imp() {
        const int s = m % 3 == 1 ? (m + 2) / 3 : 1;
        // SPL starts a process at the first MOV, while the current one goes on to the JMP and from
        // there to the second MOV, so both copies run.
        add(O::SPL, M::B, D::Direct, 2, D::Direct, 0);
        add(O::JMP, M::B, D::Direct, 2, D::Direct, 0);
        add(O::MOV, M::I, D::Direct, 0, D::Direct, s);
        add(O::MOV, M::I, D::Direct, 0, D::Direct, s);
        mutate(2);
    }
    void pspaceSwitcher() {
        // Switches between two strategies on the previous round's result.
        add(O::LDP, M::AB, D::Immediate, 0, D::Direct, 6);
        add(O::LDP, M::AB, D::Immediate, 1 + rng.below(4), D::Direct, 6);
        // Tests the B field of the DAT at index 6, where the first LDP put P-space cell 0. Zero
        // jumps to the one-cell imp at index 5; any other value falls through to the STP and then
        // the JMP to the bombing loop at index 8. These offsets count whole lines, so inserting
        // one means adjusting them.
        add(O::JMZ, M::B, D::Direct, 3, D::Direct, 4);
        add(O::STP, M::B, D::Direct, 3, D::Immediate, 1 + rng.below(4));
        add(O::JMP, M::B, D::Direct, 4, D::Direct, 0);
        add(O::MOV, M::I, D::Direct, 0, D::Direct, 1);
        add(O::DAT, M::F, D::Immediate, 0, D::Immediate, 0);
        add(O::DAT, M::F, D::Immediate, 0, D::Immediate, 0);
        add(O::ADD, M::AB, D::Immediate, step(), D::Direct, 1);
        add(O::MOV, M::I, D::Direct, -3, D::BIndirect, 0);
        add(O::JMP, M::B, D::Direct, -2, D::Direct, 0);
        mutate(4);
        if (rng.below(2) == 0) {
            w.hasPin = true;
            w.pin = rng.below(3);
        }
    }
};

}  // namespace

// The shape is drawn from a second generator with an altered seed, so the warrior's own draws
// start at the same point either way. Passing the drawn shape explicitly therefore gives the same
// warrior.
LoadedWarrior generateWarrior(std::uint64_t seed, int coreSize, int maxLength) {
    GeneratorRandom pick{seed ^ 0x5DEECE66Dull};
    const int roll = pick.below(20);
    // Rolls 0 .. 6 give random code. For the rest, 1 + roll % 6 skips Random: roll 7 gives 2,
    // Paper, and roll 12 gives 1, Bomber. Paper comes up three times in twenty, the other
    // templates twice.
    WarriorShape shape = roll < 7 ? WarriorShape::Random : static_cast<WarriorShape>(1 + roll % (kWarriorShapeCount - 1));
    return generateWarrior(seed, coreSize, maxLength, shape);
}

LoadedWarrior generateWarrior(std::uint64_t seed, int coreSize, int maxLength, WarriorShape shape) {
    GeneratorRandom rng{seed};
    // A limit of at least 1 keeps the bounds drawn from maxLength positive and leaves room for one
    // instruction.
    Builder b{rng, coreSize, std::max(1, maxLength), {}};
    b.w.name = "gen" + std::to_string(seed % 100000);
    b.w.author = "generator";
    switch (shape) {
    case WarriorShape::Random: b.randomCode(); break;
    case WarriorShape::Bomber: b.bomber(); break;
    case WarriorShape::Paper: b.paper(); break;
    case WarriorShape::Scanner: b.scanner(); break;
    case WarriorShape::Clear: b.clear(); break;
    case WarriorShape::Imp: b.imp(); break;
    case WarriorShape::PSpace: b.pspaceSwitcher(); break;
    }
    if (b.w.code.empty()) b.w.code.push_back(Instruction{});
    b.w.startOffset = rng.below(4) == 0 ? rng.below(static_cast<int>(b.w.code.size())) : 0;
    return b.w;
}

// Splits index into digits, with the B mode changing fastest. Index 1000 gives opcode 2, modifier
// 1, A mode 5 and B mode 0, as 2 * 448 + 1 * 64 + 5 * 8 = 1000. The opcode is not wrapped, so
// index must stay below kCoverageCount.
LoadedWarrior coverageWarrior(int index, int coreSize, int maxLength) {
    GeneratorRandom rng{static_cast<std::uint64_t>(index) * 0x9E3779B97F4A7C15ull + 99};
    Builder b{rng, coreSize, std::max(1, maxLength), {}};
    b.w.name = "cover" + std::to_string(index);
    b.w.author = "generator";
    const int op = index / (kModifierCount * kModeCount * kModeCount);
    const int mod = (index / (kModeCount * kModeCount)) % kModifierCount;
    b.w.code.push_back(Instruction{static_cast<Opcode>(op), static_cast<Modifier>(mod),
                                   static_cast<Mode>((index / kModeCount) % kModeCount), static_cast<Mode>(index % kModeCount),
                                   b.norm(rng.below(7) - 3), b.norm(rng.below(7) - 3)});
    while (static_cast<int>(b.w.code.size()) < b.maxLength) {
        Instruction next = b.randomInstruction();
        // Replaces the wide-ranging fields with offsets from -10 to 10. The fields drawn first are
        // discarded, but their draws still advance the generator.
        next.aValue = b.smallField();
        next.bValue = b.smallField();
        b.w.code.push_back(next);
    }
    return b.w;
}

std::string warriorSource(const LoadedWarrior& warrior) {
    std::string out = ";redcode-94\n;name " + warrior.name + "\n;author " + warrior.author + "\n;assert 1\n";
    for (const Instruction& ins : warrior.code) {
        out += opcodeName(ins.opcode);
        out += '.';
        out += modifierName(ins.modifier);
        out += ' ';
        out += modeSymbol(ins.aMode);
        out += std::to_string(ins.aValue);
        out += ", ";
        out += modeSymbol(ins.bMode);
        out += std::to_string(ins.bValue);
        out += '\n';
    }
    if (warrior.hasPin) out += "PIN " + std::to_string(warrior.pin) + "\n";
    out += "ORG " + std::to_string(warrior.startOffset) + "\n";
    return out;
}

// An unknown name leaves params untouched. The P-space size is derived from the core, so 8000
// cells give 500.
bool settingParameters(const std::string& setting, MatchParameters& params) {
    if (setting == "cover") return settingParameters("nano", params);
    struct Named { const char* name; int core, cycles, processes, length, distance; };
    static const Named table[] = {{"nano", 80, 800, 80, 5, 5},
                                  {"tiny", 800, 8000, 800, 20, 20},
                                  {"standard", 8000, 80000, 8000, 100, 100}};
    for (const Named& n : table) {
        if (setting == n.name) {
            params.coreSize = n.core;
            params.cycles = n.cycles;
            params.maxProcesses = n.processes;
            params.maxLength = n.length;
            params.minDistance = n.distance;
            params.pspaceSize = n.core / 16;
            params.warriorCount = 2;
            return true;
        }
    }
    return false;
}

GeneratedCase generateCase(std::uint64_t seed, const std::string& setting) {
    GeneratedCase c;
    c.setting = setting;
    c.seed = seed;
    MatchParameters p;
    settingParameters(setting, p);
    GeneratorRandom rng{seed * 0x2545F4914F6CDD1Dull + 17};
    // Counts the starts that keep minDistance on both sides around the core: nano has 80 + 1 - 10
    // = 71, positions 5 .. 75.
    const int positions = p.coreSize + 1 - 2 * p.minDistance;
    if (setting == "cover") {
        c.fixedPosition = p.minDistance + rng.below(positions);
        return c;
    }
    c.permutate = rng.below(4) == 0;
    if (setting == "nano") {
        c.rounds = rng.below(3) == 0 ? 1 + rng.below(160) : 1 + rng.below(12);
        if (c.permutate && rng.below(3) == 0) c.rounds = 2 * positions;
    } else if (setting == "tiny") {
        c.rounds = 1 + rng.below(8);
    } else {
        c.rounds = 1 + rng.below(3);
    }
    // Mostly inside the core, sometimes beyond it (the position wraps).
    c.fixedPosition = p.minDistance + (rng.below(8) == 0 ? rng.below(2 * p.coreSize) : rng.below(positions));
    return c;
}

// Case n uses seeds 2n + 1 and 2n + 2, so neighbouring cases share none: case 5 takes 11 and 12,
// case 6 takes 13 and 14. In the cover setting the first warrior comes from the seed modulo
// kCoverageCount instead, so consecutive seeds walk through all combinations.
std::vector<LoadedWarrior> casePair(const GeneratedCase& generated) {
    MatchParameters p;
    settingParameters(generated.setting, p);
    if (generated.setting == "cover")
        return {coverageWarrior(static_cast<int>(generated.seed % kCoverageCount), p.coreSize, p.maxLength),
                generateWarrior(generated.seed * 2 + 2, p.coreSize, p.maxLength)};
    return {generateWarrior(generated.seed * 2 + 1, p.coreSize, p.maxLength),
            generateWarrior(generated.seed * 2 + 2, p.coreSize, p.maxLength)};
}

std::vector<std::string> caseArguments(const GeneratedCase& generated, const std::string& file1,
                                       const std::string& file2) {
    MatchParameters p;
    settingParameters(generated.setting, p);
    std::vector<std::string> args = {"-b", "-k", "-r", std::to_string(generated.rounds),
                                     "-s", std::to_string(p.coreSize), "-c", std::to_string(p.cycles),
                                     "-p", std::to_string(p.maxProcesses), "-l", std::to_string(p.maxLength),
                                     "-d", std::to_string(p.minDistance), "-F", std::to_string(generated.fixedPosition)};
    if (generated.permutate) args.push_back("-P");
    args.push_back(file1);
    args.push_back(file2);
    return args;
}

}  // namespace mars
