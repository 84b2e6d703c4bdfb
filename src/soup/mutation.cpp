// The mutation operators of the soup. Every probability test takes one fresh draw and succeeds
// when it is below its threshold; the order of the draws is fixed so that a seeded pass is repeatable.
#include "soup/mutation.h"

#include <array>
#include <utility>

#include "settings/settings.h"
#include "text/number_format.h"
#include "warrior/random_draws.h"
#include "warrior/table_entries.h"
#include "warrior/vocabulary.h"

namespace tessaro {

namespace {

bool chance(RandomSource& random, double threshold) { return random.uniform() < threshold; }

// One entry of a weighted sweep: the share of a weight setting it tests against, and its index.
struct SweepEntry {
    std::int32_t Settings::*weight;
    double divisor;
    std::int32_t index;
};

constexpr std::array<SweepEntry, 16> sweepEntries{{
    {&Settings::splWeight, 1.0, entry::splB},
    {&Settings::movWeight, 3.0, entry::movI},
    {&Settings::movWeight, 3.0, entry::movIFar},
    {&Settings::movWeight, 3.0, entry::movB},
    {&Settings::addWeight, 3.0, entry::addF},
    {&Settings::addWeight, 3.0, entry::addAB},
    {&Settings::addWeight, 3.0, entry::addA},
    {&Settings::sneWeight, 1.0, entry::sneI},
    {&Settings::seqWeight, 1.0, entry::seqI},
    {&Settings::djnWeight, 2.0, entry::djnF},
    {&Settings::djnWeight, 2.0, entry::djnB},
    {&Settings::jmnWeight, 1.0, entry::jmnF},
    {&Settings::jmzWeight, 2.0, entry::jmzF},
    {&Settings::jmzWeight, 2.0, entry::jmzA},
    {&Settings::jmpWeight, 1.0, entry::jmpB},
    {&Settings::datWeight, 1.0, entry::datF},
}};

std::int32_t chooseWeightedOpcode(RandomSource& random, const Settings& settings) {
    while (true) {
        std::int32_t choice = 0;
        for (const SweepEntry& sweep : sweepEntries) {
            const double threshold = static_cast<double>(settings.*sweep.weight) / sweep.divisor;
            if (random.uniform() * 20000.0 < threshold) choice = sweep.index;
        }
        if (choice != 0) return choice;
    }
}

// Fields of b that hold another value than the same field of a.
std::int32_t differingFields(const Instruction& a, const Instruction& b) {
    return (a.opcode != b.opcode) + (a.aMode != b.aMode) + (a.aValue != b.aValue) + (a.bMode != b.bMode) +
           (a.bValue != b.bValue);
}

// The value after a step of one: old - 1 or old + 1, wrapping at the ends of the 32-bit range.
std::int32_t stepValue(std::int32_t old, bool down) {
    const std::uint32_t bits = static_cast<std::uint32_t>(old);
    return static_cast<std::int32_t>(down ? bits - 1u : bits + 1u);
}

// Steps 3 and 5: a new mode, stored and counted only when its text differs.
void mutateMode(std::int32_t& mode, std::int32_t& changes, RandomSource& random, const Settings& settings) {
    if (!chance(random, settings.addrRate)) return;
    const std::int32_t drawn = drawModeEntry(random);
    if (modeText(drawn) != modeText(mode)) {
        mode = drawn;
        ++changes;
    }
}

// Steps 4 and 6: a step of one or a fresh value, stored and counted only when it differs.
void mutateValue(std::int32_t& value, std::int32_t& changes, RandomSource& random, const Settings& settings) {
    if (!chance(random, settings.dataRate)) return;
    std::int32_t fresh;
    if (chance(random, settings.incDec)) {
        fresh = stepValue(value, chance(random, 0.5));
    } else {
        fresh = drawValue(random, settings);
    }
    if (fresh != value) {
        value = fresh;
        ++changes;
    }
}

// The insertion and deletion tests made before the field steps of line k.
void insertOrDeleteLine(std::vector<Instruction>& lines, std::size_t k, std::int32_t& changes, RandomSource& random,
                        const Settings& settings) {
    const std::size_t count = lines.size();
    if (chance(random, settings.insertRate)) {
        const Instruction replaced = lines[k];
        for (std::size_t i = count - 1; i > k; --i) lines[i] = lines[i - 1];
        if (k > 0 && chance(random, settings.dupLine)) {
            lines[k] = lines[k - 1];
            changes += differingFields(replaced, lines[k]);
        } else {
            lines[k] = randomInstruction(random, settings);
            changes += 5;
        }
    }
    if (chance(random, settings.deleteRate)) {
        for (std::size_t i = k; i + 1 < count; ++i) lines[i] = lines[i + 1];
        lines[count - 1] = randomInstruction(random, settings);
        changes += 1;
    }
}

}  // namespace

std::int32_t chooseOpcode(RandomSource& random, const Settings& settings) {
    if (settings.mutByProb != 0 && weightedOpcodeChoicePossible(settings)) {
        return chooseWeightedOpcode(random, settings);
    }
    return randInt(random, opcodeCount) + 1;
}

std::int32_t drawValue(RandomSource& random, const Settings& settings) {
    if (chance(random, settings.bigNum)) return randInt(random, settings.coreSize);
    // floor(u * 2E - E), which is floor(u * 2E) - E for a whole E.
    return randInt(random, 2 * settings.evoLen) - settings.evoLen;
}

Instruction randomInstruction(RandomSource& random, const Settings& settings) {
    Instruction line;
    line.opcode = chooseOpcode(random, settings);
    line.aMode = drawModeEntry(random);
    line.aValue = drawValue(random, settings);
    line.bMode = drawModeEntry(random);
    line.bValue = drawValue(random, settings);
    return line;
}

std::int32_t mutateCandidate(Warrior& warrior, RandomSource& random, const Settings& settings) {
    warrior.generation += 1;
    std::int32_t changes = 0;
    std::vector<Instruction>& lines = warrior.instructions;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        insertOrDeleteLine(lines, k, changes, random, settings);
        Instruction& line = lines[k];
        if (chance(random, settings.swapRate) && k > 0) {
            changes += differingFields(lines[k - 1], line);
            std::swap(lines[k - 1], line);
        }
        if (chance(random, settings.instrRate)) {
            const std::int32_t drawn = chooseOpcode(random, settings);
            if (opcodeText(drawn) != opcodeText(line.opcode)) {
                line.opcode = drawn;
                ++changes;
            }
        }
        mutateMode(line.aMode, changes, random, settings);
        mutateValue(line.aValue, changes, random, settings);
        mutateMode(line.bMode, changes, random, settings);
        mutateValue(line.bValue, changes, random, settings);
    }
    return changes;
}

Warrior makeRandomWarrior(std::int32_t cell, RandomSource& random, const Settings& settings) {
    const std::int32_t evoLen = settings.evoLen;
    Warrior warrior(evoLen);
    std::int32_t randomLines = randInt(random, evoLen) + 1;
    if (evoLen >= 5 && randomLines < 5) randomLines = 5;
    if (evoLen < 5) randomLines = evoLen;
    for (std::int32_t position = 1; position <= evoLen; ++position) {
        warrior.at(position) = position <= randomLines ? randomInstruction(random, settings) : fillerInstruction;
    }
    warrior.origin = "Random " + formatPlain(cell);
    warrior.generation = 0;
    return warrior;
}

}  // namespace tessaro
