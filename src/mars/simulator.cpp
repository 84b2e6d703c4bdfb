// Execution of Redcode instructions: operand evaluation with the in-register
// copies, every opcode and modifier, process queues and P-space.
#include "mars/simulator.h"

#include <algorithm>

namespace mars {

namespace {

#if defined(__GNUC__)
#define MARS_INLINE inline __attribute__((always_inline))
#else
#define MARS_INLINE inline
#endif

using u32 = std::uint32_t;

// Field arithmetic on values already in 0 .. M-1: no division.
MARS_INLINE u32 addMod(u32 a, u32 b, u32 m) {
    u32 s = a + b;
    return s >= m ? s - m : s;
}
MARS_INLINE u32 subMod(u32 a, u32 b, u32 m) { return a >= b ? a - b : a + m - b; }
MARS_INLINE u32 incMod(u32 a, u32 m) { return a + 1 == m ? 0 : a + 1; }
MARS_INLINE u32 decMod(u32 a, u32 m) { return a == 0 ? m - 1 : a - 1; }
MARS_INLINE u32 mulMod(u32 a, u32 b, u32 m) {
    return static_cast<u32>(static_cast<std::uint64_t>(a) * b % m);
}

MARS_INLINE void pushProcess(ProcessQueue& q, u32 pc) {
    u32 index = q.head + q.count;
    if (index >= q.capacity) index -= q.capacity;
    q.slots[index] = pc;
    ++q.count;
}

MARS_INLINE u32 popProcess(ProcessQueue& q) {
    u32 pc = q.slots[q.head];
    q.head = q.head + 1 == q.capacity ? 0 : q.head + 1;
    --q.count;
    return pc;
}

constexpr int opMod(Opcode op, Modifier mod) { return static_cast<int>(op) * 8 + static_cast<int>(mod); }

// What one warrior sees of P-space while it executes.
struct PSpaceView {
    std::int32_t* bank;
    std::int32_t* resultCell;
    u32 size;
    MARS_INLINE std::int32_t& cell(u32 index) const {
        u32 i = index % size;
        return i == 0 ? *resultCell : bank[i];
    }
};

// Evaluates one operand: `ptr` receives the address it designates, `va` and
// `vb` the A and B values there, read after a pre-decrement and before a
// post-increment (the reference's in-register copy). Immediate operands
// designate the executing instruction and take its values as fetched (`irA`,
// `irB`), even when the A operand's increment has changed them in core since.
// Only values are copied: evaluation never changes an opcode, modifier or
// mode, so those can be read from core when the instruction executes.
MARS_INLINE void evalOperand(Instruction* core, u32 m, u32 pc, u32 irA, u32 irB, Mode mode, u32 value,
                             u32& ptr, u32& va, u32& vb) {
    u32 t;
    if (mode == Mode::Direct) {  // the commonest mode: no table jump
        ptr = addMod(pc, value, m);
        va = static_cast<u32>(core[ptr].aValue);
        vb = static_cast<u32>(core[ptr].bValue);
        return;
    }
    switch (mode) {
    case Mode::Immediate:
        ptr = pc;
        va = irA;
        vb = irB;
        return;
    case Mode::Direct:
        ptr = addMod(pc, value, m);
        break;
    case Mode::AIndirect:
        t = addMod(pc, value, m);
        ptr = addMod(t, static_cast<u32>(core[t].aValue), m);
        break;
    case Mode::BIndirect:
        t = addMod(pc, value, m);
        ptr = addMod(t, static_cast<u32>(core[t].bValue), m);
        break;
    case Mode::APredecrement: {
        t = addMod(pc, value, m);
        const u32 v = decMod(static_cast<u32>(core[t].aValue), m);
        core[t].aValue = static_cast<std::int32_t>(v);
        ptr = addMod(t, v, m);
        break;
    }
    case Mode::BPredecrement: {
        t = addMod(pc, value, m);
        const u32 v = decMod(static_cast<u32>(core[t].bValue), m);
        core[t].bValue = static_cast<std::int32_t>(v);
        ptr = addMod(t, v, m);
        break;
    }
    case Mode::APostincrement: {
        t = addMod(pc, value, m);
        const u32 v = static_cast<u32>(core[t].aValue);
        ptr = addMod(t, v, m);
        va = static_cast<u32>(core[ptr].aValue);
        vb = static_cast<u32>(core[ptr].bValue);
        core[t].aValue = static_cast<std::int32_t>(incMod(v, m));
        return;
    }
    default: {  // Mode::BPostincrement
        t = addMod(pc, value, m);
        const u32 v = static_cast<u32>(core[t].bValue);
        ptr = addMod(t, v, m);
        va = static_cast<u32>(core[ptr].aValue);
        vb = static_cast<u32>(core[ptr].bValue);
        core[t].bValue = static_cast<std::int32_t>(incMod(v, m));
        return;
    }
    }
    va = static_cast<u32>(core[ptr].aValue);
    vb = static_cast<u32>(core[ptr].bValue);
}

MARS_INLINE bool sameHeader(const Instruction& x, const Instruction& y) {
    return x.opcode == y.opcode && x.modifier == y.modifier && x.aMode == y.aMode && x.bMode == y.bMode;
}

// Executes the instruction of the process at the front of `q`.
MARS_INLINE void execute(Instruction* core, u32 m, ProcessQueue& q, const PSpaceView& ps) {
    const u32 pc = popProcess(q);
    const Instruction& cur = core[pc];
    const Opcode op = cur.opcode;
    const Modifier mod = cur.modifier;
    const Mode am = cur.aMode, bm = cur.bMode;
    const u32 irA = static_cast<u32>(cur.aValue), irB = static_cast<u32>(cur.bValue);
    u32 aPtr, bPtr, aa, ab, ba, bb;
    // One jump on both modes; each case evaluates the two operands with constant modes.
    switch (static_cast<int>(am) * 8 + static_cast<int>(bm)) {
    case 0: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 1: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 2: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 3: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 4: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 5: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 6: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    case 7: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irB, bPtr, ba, bb); break;
    case 8: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 9: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 10: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 11: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 12: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 13: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 14: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    case 15: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irB, bPtr, ba, bb); break;
    case 16: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 17: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 18: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 19: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 20: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 21: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 22: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    case 23: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irB, bPtr, ba, bb); break;
    case 24: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 25: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 26: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 27: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 28: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 29: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 30: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    case 31: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irB, bPtr, ba, bb); break;
    case 32: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 33: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 34: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 35: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 36: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 37: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 38: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    case 39: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irB, bPtr, ba, bb); break;
    case 40: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 41: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 42: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 43: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 44: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 45: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 46: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    case 47: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irB, bPtr, ba, bb); break;
    case 48: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 49: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 50: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 51: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 52: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 53: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 54: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    case 55: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irB, bPtr, ba, bb); break;
    case 56: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(0), irB, bPtr, ba, bb); break;
    case 57: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(1), irB, bPtr, ba, bb); break;
    case 58: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(2), irB, bPtr, ba, bb); break;
    case 59: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(3), irB, bPtr, ba, bb); break;
    case 60: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(4), irB, bPtr, ba, bb); break;
    case 61: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(5), irB, bPtr, ba, bb); break;
    case 62: evalOperand(core, m, pc, irA, irB, static_cast<Mode>(7), irA, aPtr, aa, ab); evalOperand(core, m, pc, irA, irB, static_cast<Mode>(6), irB, bPtr, ba, bb); break;
    default: evalOperand(core, m, pc, irA, irB, Mode::BPostincrement, irA, aPtr, aa, ab);
             evalOperand(core, m, pc, irA, irB, Mode::BPostincrement, irB, bPtr, ba, bb); break;
    }
    Instruction& target = core[bPtr];
    const u32 next = incMod(pc, m);
    auto setA = [&](u32 v) { target.aValue = static_cast<std::int32_t>(v); };
    auto setB = [&](u32 v) { target.bValue = static_cast<std::int32_t>(v); };

    switch (opMod(op, mod)) {
#define MARS_ALL_MODIFIERS(OP)                                                         \
    case opMod(Opcode::OP, Modifier::A): case opMod(Opcode::OP, Modifier::B):          \
    case opMod(Opcode::OP, Modifier::AB): case opMod(Opcode::OP, Modifier::BA):        \
    case opMod(Opcode::OP, Modifier::F): case opMod(Opcode::OP, Modifier::X):          \
    case opMod(Opcode::OP, Modifier::I)

    MARS_ALL_MODIFIERS(DAT):
        return;

    // MOV
    case opMod(Opcode::MOV, Modifier::A): setA(aa); break;
    case opMod(Opcode::MOV, Modifier::B): setB(ab); break;
    case opMod(Opcode::MOV, Modifier::AB): setB(aa); break;
    case opMod(Opcode::MOV, Modifier::BA): setA(ab); break;
    case opMod(Opcode::MOV, Modifier::F): setA(aa); setB(ab); break;
    case opMod(Opcode::MOV, Modifier::X): setA(ab); setB(aa); break;
    case opMod(Opcode::MOV, Modifier::I): {
        const Instruction& source = core[aPtr];
        target.opcode = source.opcode;
        target.modifier = source.modifier;
        target.aMode = source.aMode;
        target.bMode = source.bMode;
        setA(aa);
        setB(ab);
        break;
    }

#define MARS_ARITH(OP, FN)                                                              \
    case opMod(Opcode::OP, Modifier::A): setA(FN(ba, aa, m)); break;                    \
    case opMod(Opcode::OP, Modifier::B): setB(FN(bb, ab, m)); break;                    \
    case opMod(Opcode::OP, Modifier::AB): setB(FN(bb, aa, m)); break;                   \
    case opMod(Opcode::OP, Modifier::BA): setA(FN(ba, ab, m)); break;                   \
    case opMod(Opcode::OP, Modifier::F): case opMod(Opcode::OP, Modifier::I):          \
        setA(FN(ba, aa, m)); setB(FN(bb, ab, m)); break;                                 \
    case opMod(Opcode::OP, Modifier::X): setA(FN(ba, ab, m)); setB(FN(bb, aa, m)); break;

    MARS_ARITH(ADD, addMod)
    MARS_ARITH(SUB, subMod)
    MARS_ARITH(MUL, mulMod)
#undef MARS_ARITH

    // DIV and MOD: a zero divisor leaves its field alone and ends the process;
    // the other field of .F/.X/.I is still computed.
#define MARS_DIVIDE(OP, EXPR)                                                          \
    case opMod(Opcode::OP, Modifier::A):                                               \
        { if (aa == 0) return; u32 x = ba, y = aa; setA(EXPR); } break;                \
    case opMod(Opcode::OP, Modifier::B):                                               \
        { if (ab == 0) return; u32 x = bb, y = ab; setB(EXPR); } break;                \
    case opMod(Opcode::OP, Modifier::AB):                                              \
        { if (aa == 0) return; u32 x = bb, y = aa; setB(EXPR); } break;                \
    case opMod(Opcode::OP, Modifier::BA):                                              \
        { if (ab == 0) return; u32 x = ba, y = ab; setA(EXPR); } break;                \
    case opMod(Opcode::OP, Modifier::F): case opMod(Opcode::OP, Modifier::I): {        \
        if (aa != 0) { u32 x = ba, y = aa; setA(EXPR); }                               \
        if (ab != 0) { u32 x = bb, y = ab; setB(EXPR); }                               \
        if (aa == 0 || ab == 0) return;                                                \
        break;                                                                         \
    }                                                                                  \
    case opMod(Opcode::OP, Modifier::X): {                                             \
        if (ab != 0) { u32 x = ba, y = ab; setA(EXPR); }                               \
        if (aa != 0) { u32 x = bb, y = aa; setB(EXPR); }                               \
        if (aa == 0 || ab == 0) return;                                                \
        break;                                                                         \
    }

    MARS_DIVIDE(DIV, x / y)
    MARS_DIVIDE(MOD, x % y)
#undef MARS_DIVIDE

    MARS_ALL_MODIFIERS(JMP):
        pushProcess(q, aPtr);
        return;

    case opMod(Opcode::JMZ, Modifier::A): case opMod(Opcode::JMZ, Modifier::BA):
        pushProcess(q, ba == 0 ? aPtr : next);
        return;
    case opMod(Opcode::JMZ, Modifier::B): case opMod(Opcode::JMZ, Modifier::AB):
        pushProcess(q, bb == 0 ? aPtr : next);
        return;
    case opMod(Opcode::JMZ, Modifier::F): case opMod(Opcode::JMZ, Modifier::X):
    case opMod(Opcode::JMZ, Modifier::I):
        pushProcess(q, (ba | bb) == 0 ? aPtr : next);
        return;

    case opMod(Opcode::JMN, Modifier::A): case opMod(Opcode::JMN, Modifier::BA):
        pushProcess(q, ba != 0 ? aPtr : next);
        return;
    case opMod(Opcode::JMN, Modifier::B): case opMod(Opcode::JMN, Modifier::AB):
        pushProcess(q, bb != 0 ? aPtr : next);
        return;
    case opMod(Opcode::JMN, Modifier::F): case opMod(Opcode::JMN, Modifier::X):
    case opMod(Opcode::JMN, Modifier::I):
        pushProcess(q, (ba | bb) != 0 ? aPtr : next);
        return;

    // DJN decrements the target in core and tests the decremented copy.
    case opMod(Opcode::DJN, Modifier::A): case opMod(Opcode::DJN, Modifier::BA):
        setA(decMod(static_cast<u32>(target.aValue), m));
        pushProcess(q, decMod(ba, m) != 0 ? aPtr : next);
        return;
    case opMod(Opcode::DJN, Modifier::B): case opMod(Opcode::DJN, Modifier::AB):
        setB(decMod(static_cast<u32>(target.bValue), m));
        pushProcess(q, decMod(bb, m) != 0 ? aPtr : next);
        return;
    case opMod(Opcode::DJN, Modifier::F): case opMod(Opcode::DJN, Modifier::X):
    case opMod(Opcode::DJN, Modifier::I):
        setA(decMod(static_cast<u32>(target.aValue), m));
        setB(decMod(static_cast<u32>(target.bValue), m));
        pushProcess(q, (decMod(ba, m) | decMod(bb, m)) != 0 ? aPtr : next);
        return;

    // SPL queues the next instruction first; the new process only below the limit.
    MARS_ALL_MODIFIERS(SPL):
        pushProcess(q, next);
        if (q.count < q.capacity) pushProcess(q, aPtr);
        return;

#define MARS_SKIP_IF(COND) pushProcess(q, (COND) ? incMod(next, m) : next); return;
    case opMod(Opcode::SLT, Modifier::A): MARS_SKIP_IF(aa < ba)
    case opMod(Opcode::SLT, Modifier::B): MARS_SKIP_IF(ab < bb)
    case opMod(Opcode::SLT, Modifier::AB): MARS_SKIP_IF(aa < bb)
    case opMod(Opcode::SLT, Modifier::BA): MARS_SKIP_IF(ab < ba)
    case opMod(Opcode::SLT, Modifier::F): case opMod(Opcode::SLT, Modifier::I):
        MARS_SKIP_IF(aa < ba && ab < bb)
    case opMod(Opcode::SLT, Modifier::X): MARS_SKIP_IF(aa < bb && ab < ba)

    case opMod(Opcode::SEQ, Modifier::A): MARS_SKIP_IF(aa == ba)
    case opMod(Opcode::SEQ, Modifier::B): MARS_SKIP_IF(ab == bb)
    case opMod(Opcode::SEQ, Modifier::AB): MARS_SKIP_IF(aa == bb)
    case opMod(Opcode::SEQ, Modifier::BA): MARS_SKIP_IF(ab == ba)
    case opMod(Opcode::SEQ, Modifier::F): MARS_SKIP_IF(aa == ba && ab == bb)
    case opMod(Opcode::SEQ, Modifier::X): MARS_SKIP_IF(aa == bb && ab == ba)
    case opMod(Opcode::SEQ, Modifier::I): MARS_SKIP_IF(aa == ba && ab == bb && sameHeader(core[aPtr], target))

    case opMod(Opcode::SNE, Modifier::A): MARS_SKIP_IF(aa != ba)
    case opMod(Opcode::SNE, Modifier::B): MARS_SKIP_IF(ab != bb)
    case opMod(Opcode::SNE, Modifier::AB): MARS_SKIP_IF(aa != bb)
    case opMod(Opcode::SNE, Modifier::BA): MARS_SKIP_IF(ab != ba)
    case opMod(Opcode::SNE, Modifier::F): MARS_SKIP_IF(aa != ba || ab != bb)
    case opMod(Opcode::SNE, Modifier::X): MARS_SKIP_IF(aa != bb || ab != ba)
    case opMod(Opcode::SNE, Modifier::I): MARS_SKIP_IF(!(aa == ba && ab == bb && sameHeader(core[aPtr], target)))
#undef MARS_SKIP_IF

    MARS_ALL_MODIFIERS(NOP):
        break;

    // LDP reads the P-space cell named by the source into the target; .F/.X/.I act as .B.
    case opMod(Opcode::LDP, Modifier::A): setA(static_cast<u32>(ps.cell(aa))); break;
    case opMod(Opcode::LDP, Modifier::AB): setB(static_cast<u32>(ps.cell(aa))); break;
    case opMod(Opcode::LDP, Modifier::BA): setA(static_cast<u32>(ps.cell(ab))); break;
    case opMod(Opcode::LDP, Modifier::B): case opMod(Opcode::LDP, Modifier::F):
    case opMod(Opcode::LDP, Modifier::X): case opMod(Opcode::LDP, Modifier::I):
        setB(static_cast<u32>(ps.cell(ab)));
        break;

    // STP writes the source value into the P-space cell named by the target.
    case opMod(Opcode::STP, Modifier::A): ps.cell(ba) = static_cast<std::int32_t>(aa); break;
    case opMod(Opcode::STP, Modifier::AB): ps.cell(bb) = static_cast<std::int32_t>(aa); break;
    case opMod(Opcode::STP, Modifier::BA): ps.cell(ba) = static_cast<std::int32_t>(ab); break;
    case opMod(Opcode::STP, Modifier::B): case opMod(Opcode::STP, Modifier::F):
    case opMod(Opcode::STP, Modifier::X): case opMod(Opcode::STP, Modifier::I):
        ps.cell(bb) = static_cast<std::int32_t>(ab);
        break;
#undef MARS_ALL_MODIFIERS
    default:
        return;  // not reachable for valid opcodes and modifiers
    }
    pushProcess(q, next);
}

PSpaceView pspaceView(Simulator& sim, int warriorIndex) {
    return PSpaceView{sim.pspaceBanks.data() + static_cast<std::size_t>(sim.bankOf[warriorIndex]) * sim.pspaceSize,
                      &sim.resultCell[warriorIndex], sim.pspaceSize};
}

}  // namespace

void initSimulator(Simulator& sim, const MatchParameters& params,
                   const std::vector<LoadedWarrior>& warriors) {
    sim.coreSize = static_cast<u32>(params.coreSize);
    sim.pspaceSize = static_cast<u32>(std::max(1, params.pspaceSize));
    sim.core.assign(sim.coreSize, Instruction{});
    const std::size_t count = warriors.size();
    // A warrior gains at most one process per instruction it executes, so a
    // queue never holds more than cycles + 1 processes whatever the limit.
    const u32 capacity = static_cast<u32>(
        std::max<long long>(1, std::min<long long>(params.maxProcesses, static_cast<long long>(params.cycles) + 1)));
    sim.queueSlots.assign(count * capacity, 0);
    sim.queues.assign(count, ProcessQueue{});
    for (std::size_t w = 0; w < count; ++w) {
        sim.queues[w].slots = sim.queueSlots.data() + w * capacity;
        sim.queues[w].capacity = capacity;
    }
    // Bank per warrior, shared with an earlier warrior that has a PIN equal to
    // this one's. As in the reference, a warrior without a PIN counts as PIN 0
    // here, so it shares with an earlier "PIN 0" warrior.
    sim.bankOf.assign(count, 0);
    int banks = 0;
    for (std::size_t w = 0; w < count; ++w) {
        int bank = -1;
        const std::int64_t pin = warriors[w].hasPin ? warriors[w].pin : 0;
        for (std::size_t v = 0; v < w; ++v) {
            if (warriors[v].hasPin && warriors[v].pin == pin) {
                bank = sim.bankOf[v];
                break;
            }
        }
        sim.bankOf[w] = bank >= 0 ? bank : banks++;
    }
    sim.pspaceBanks.assign(static_cast<std::size_t>(banks) * sim.pspaceSize, 0);
    // Before the first round cell 0 holds -1, i.e. coreSize - 1.
    sim.resultCell.assign(count, static_cast<std::int32_t>(sim.coreSize - 1));
}

void clearCore(Simulator& sim) {
    std::fill(sim.core.begin(), sim.core.end(), Instruction{});
    for (auto& q : sim.queues) {
        q.head = 0;
        q.count = 0;
    }
}

void loadWarrior(Simulator& sim, int warriorIndex, const LoadedWarrior& warrior, u32 address) {
    const u32 m = sim.coreSize;
    u32 at = address % m;
    for (const Instruction& instruction : warrior.code) {
        sim.core[at] = instruction;
        at = incMod(at, m);
    }
    ProcessQueue& q = sim.queues[warriorIndex];
    q.head = 0;
    q.count = 0;
    const u32 offset = static_cast<u32>(((warrior.startOffset % static_cast<int>(m)) + static_cast<int>(m)) %
                                        static_cast<int>(m));
    pushProcess(q, addMod(address % m, offset, m));
}

void stepWarrior(Simulator& sim, int warriorIndex) {
    execute(sim.core.data(), sim.coreSize, sim.queues[warriorIndex], pspaceView(sim, warriorIndex));
}

int runTwoWarriorRound(Simulator& sim, int first, u32 cycles) {
    Instruction* const core = sim.core.data();
    const u32 m = sim.coreSize;
    const int second = 1 - first;
    // Local copies: the compiler keeps them in registers, as nothing in core can alias them.
    ProcessQueue q1 = sim.queues[first];
    ProcessQueue q2 = sim.queues[second];
    const PSpaceView p1 = pspaceView(sim, first);
    const PSpaceView p2 = pspaceView(sim, second);
    int winner = -1;
    for (u32 cycle = 0; cycle < cycles; ++cycle) {
        execute(core, m, q1, p1);
        if (q1.count == 0) {
            winner = second;
            break;
        }
        execute(core, m, q2, p2);
        if (q2.count == 0) {
            winner = first;
            break;
        }
    }
    sim.queues[first] = q1;
    sim.queues[second] = q2;
    return winner;
}

void recordRoundResults(Simulator& sim) {
    std::int32_t alive = 0;
    for (const auto& q : sim.queues) alive += q.count > 0 ? 1 : 0;
    for (std::size_t w = 0; w < sim.queues.size(); ++w) {
        sim.resultCell[w] = sim.queues[w].count > 0 ? alive : 0;
    }
}

std::vector<u32> queueContents(const Simulator& sim, int warriorIndex) {
    const ProcessQueue& q = sim.queues[warriorIndex];
    std::vector<u32> out;
    for (u32 i = 0; i < q.count; ++i) {
        u32 index = q.head + i;
        if (index >= q.capacity) index -= q.capacity;
        out.push_back(q.slots[index]);
    }
    return out;
}

}  // namespace mars
