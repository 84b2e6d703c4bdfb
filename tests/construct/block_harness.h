// Test helper: a candidate buffer, settings and random source to run one building block on,
// with sentinels that show any write outside the positions the block reports as appended.
#pragma once

#include <vector>

#include "settings/settings.h"
#include "construct/block_context.h"
#include "platform/random_source.h"
#include "shape_matcher.h"
#include "warrior/instruction.h"
#include "warrior/vocabulary.h"

namespace testing_support {

using namespace tessaro;

// An instruction no block ever writes (entry 58 with mode 9).
inline constexpr Instruction sentinel{58, 9, 12345, 10, 54321};

// Settings with every opcode weight positive, so every weighted entry can be drawn.
inline Settings mixedWeights(int evoLen = 30, int coreSize = 800) {
    Settings s;
    s.evoLen = evoLen;
    s.coreSize = coreSize;
    s.splWeight = 2;
    s.movWeight = 3;
    s.addWeight = 1;
    s.sneWeight = 1;
    s.seqWeight = 1;
    s.djnWeight = 3;
    s.jmnWeight = 1;
    s.jmzWeight = 1;
    s.jmpWeight = 1;
    return s;
}

struct BlockHarness {
    Settings settings;
    FieldRanges ranges;
    Warrior candidate;
    int cursor = 1;  // where the next context starts writing
    int stepSize = 267;
    RandomSource random;

    explicit BlockHarness(const Settings& s, std::uint64_t seed = 1)
        : settings(s), ranges(makeFieldRanges(s)), candidate(s.evoLen), random(seed) {}

    BlockContext context() {
        return BlockContext{candidate, cursor, stepSize, random, settings, ranges, settings.evoLen, settings.coreSize};
    }

    // Fills the buffer with sentinels and puts the cursor where `free` positions are left.
    void prepare(int free) {
        for (Instruction& in : candidate.instructions) in = sentinel;
        cursor = settings.evoLen - free + 1;
    }

    shapes::Environment environment() const {
        return shapes::Environment{ranges.halfCore, settings.evoLen, stepSize, ranges};
    }

    // Runs the block with `free` positions left; returns what it appended. Sets `clean` to
    // false when the cursor ran past the buffer or a position outside the appended ones changed.
    template <typename Block>
    std::vector<Instruction> run(Block block, int free, bool& clean) {
        prepare(free);
        const int start = cursor;
        BlockContext ctx = context();
        block(ctx);
        const int end = ctx.cursor;
        clean = end >= start && end <= settings.evoLen + 1;
        std::vector<Instruction> appended;
        for (int p = 1; p <= settings.evoLen; ++p) {
            const bool inside = p >= start && p < end;
            if (inside) {
                appended.push_back(candidate.at(p));
                if (candidate.at(p) == sentinel) clean = false;
            } else if (!(candidate.at(p) == sentinel)) {
                clean = false;
            }
        }
        return appended;
    }
};

}  // namespace testing_support
