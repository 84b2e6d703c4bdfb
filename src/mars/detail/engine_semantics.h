// What each instruction does: field arithmetic without division, operand
// evaluation in the reference's order, and every opcode with every modifier.
#pragma once

#include <cstdint>

#include "mars/detail/engine_layout.h"

namespace mars::engine {

// Field arithmetic on values already in 0 .. M-1: no division.
MARS_INLINE u32 addMod(u32 a, u32 b, u32 m) {
    u32 s = a + b;
    return s >= m ? s - m : s;
}
MARS_INLINE u32 subMod(u32 a, u32 b, u32 m) { return a >= b ? a - b : a + m - b; }
MARS_INLINE u32 incMod(u32 a, u32 m) { return a + 1 == m ? 0 : a + 1; }
MARS_INLINE u32 decMod(u32 a, u32 m) { return a == 0 ? m - 1 : a - 1; }
MARS_INLINE u32 mulMod(u32 a, u32 b, u32 m) { return static_cast<u32>(static_cast<u64>(a) * b % m); }

// `execute` returns the program counters to queue: the low half first, then
// the high half; kNone means nothing. A second process is queued only below
// the process limit. A program counter is always below the core size, never
// kNone; saying so lets the compiler drop the test for kNone wherever an
// instruction always queues.
constexpr u32 kNone = 0xFFFFFFFFu;
constexpr u64 kDies = ~u64{0};
#if defined(__GNUC__)
#define MARS_ASSUME(condition) do { if (!(condition)) __builtin_unreachable(); } while (0)
#else
#define MARS_ASSUME(condition) do { } while (0)
#endif
MARS_INLINE u64 queueOne(u32 pc) {
    MARS_ASSUME(pc != kNone);
    return u64{kNone} << 32 | pc;
}
MARS_INLINE u64 queueTwo(u32 first, u32 second) {
    MARS_ASSUME(first != kNone && second != kNone);
    return u64{second} << 32 | first;
}

// Evaluates one operand: `ptr` receives the address it designates, `va` and
// `vb` the A and B values there, read after a pre-decrement and before a
// post-increment (the reference's in-register copy). Immediate operands
// designate the executing instruction and take its values as fetched (`irA`,
// `irB`), even when the A operand's increment has changed them in core since.
// Only values are copied: evaluation never changes a cell code, so codes can
// be read from core when the instruction executes.
template <int MODE, class C>
MARS_INLINE void evalOperand(C* core, u32 m, u32 pc, u32 irA, u32 irB, u32 value, u32& ptr, u32& va,
                             u32& vb) {
    constexpr Mode mode = static_cast<Mode>(MODE);
    if constexpr (mode == Mode::Immediate) {
        ptr = pc;
        va = irA;
        vb = irB;
        return;
    } else {
        const u32 t = addMod(pc, value, m);
        if constexpr (mode == Mode::Direct) {
            ptr = t;
        } else if constexpr (mode == Mode::AIndirect) {
            ptr = addMod(t, core[t].a, m);
        } else if constexpr (mode == Mode::BIndirect) {
            ptr = addMod(t, core[t].b, m);
        } else if constexpr (mode == Mode::APredecrement) {
            const u32 v = decMod(core[t].a, m);
            core[t].a = v;
            ptr = addMod(t, v, m);
        } else if constexpr (mode == Mode::BPredecrement) {
            const u32 v = decMod(core[t].b, m);
            core[t].b = v;
            ptr = addMod(t, v, m);
        } else if constexpr (mode == Mode::APostincrement) {
            const u32 v = core[t].a;
            ptr = addMod(t, v, m);
            va = core[ptr].a;
            vb = core[ptr].b;
            core[t].a = incMod(v, m);
            return;
        } else {  // Mode::BPostincrement
            const u32 v = core[t].b;
            ptr = addMod(t, v, m);
            va = core[ptr].a;
            vb = core[ptr].b;
            core[t].b = incMod(v, m);
            return;
        }
        va = core[ptr].a;
        vb = core[ptr].b;
    }
}

// Both operands evaluated: their addresses and the A and B values found there.
struct Operands {
    u32 aPtr, bPtr;
    u32 aa = 0, ab = 0;  // the A operand's A and B values
    u32 ba = 0, bb = 0;  // the B operand's
};

template <Modifier MOD, class C>
MARS_INLINE u64 executeMove(C* core, const Operands& v, u32 next) {
    using M = Modifier;
    C& target = core[v.bPtr];
    if constexpr (MOD == M::A) target.a = v.aa;
    else if constexpr (MOD == M::B) target.b = v.ab;
    else if constexpr (MOD == M::AB) target.b = v.aa;
    else if constexpr (MOD == M::BA) target.a = v.ab;
    else if constexpr (MOD == M::F) { target.a = v.aa; target.b = v.ab; }
    else if constexpr (MOD == M::X) { target.a = v.ab; target.b = v.aa; }
    else { target.code = core[v.aPtr].code; target.a = v.aa; target.b = v.ab; }
    return queueOne(next);
}

// ADD, SUB and MUL.
template <Opcode OP, Modifier MOD, class C>
MARS_INLINE u64 executeArithmetic(C* core, u32 m, const Operands& v, u32 next) {
    using M = Modifier;
    auto fn = [m](u32 x, u32 y) {
        if constexpr (OP == Opcode::ADD) return addMod(x, y, m);
        else if constexpr (OP == Opcode::SUB) return subMod(x, y, m);
        else return mulMod(x, y, m);
    };
    C& target = core[v.bPtr];
    if constexpr (MOD == M::A) target.a = fn(v.ba, v.aa);
    else if constexpr (MOD == M::B) target.b = fn(v.bb, v.ab);
    else if constexpr (MOD == M::AB) target.b = fn(v.bb, v.aa);
    else if constexpr (MOD == M::BA) target.a = fn(v.ba, v.ab);
    else if constexpr (MOD == M::X) { target.a = fn(v.ba, v.ab); target.b = fn(v.bb, v.aa); }
    else { target.a = fn(v.ba, v.aa); target.b = fn(v.bb, v.ab); }  // F and I
    return queueOne(next);
}

// DIV and MOD: a zero divisor leaves its field alone and ends the process;
// the other field of .F/.X/.I is still computed.
template <Opcode OP, Modifier MOD, class C>
MARS_INLINE u64 executeDivision(C* core, const Operands& v, u32 next) {
    using M = Modifier;
    auto fn = [](u32 x, u32 y) { return OP == Opcode::DIV ? x / y : x % y; };
    C& target = core[v.bPtr];
    if constexpr (MOD == M::A) { if (v.aa == 0) return kDies; target.a = fn(v.ba, v.aa); }
    else if constexpr (MOD == M::B) { if (v.ab == 0) return kDies; target.b = fn(v.bb, v.ab); }
    else if constexpr (MOD == M::AB) { if (v.aa == 0) return kDies; target.b = fn(v.bb, v.aa); }
    else if constexpr (MOD == M::BA) { if (v.ab == 0) return kDies; target.a = fn(v.ba, v.ab); }
    else if constexpr (MOD == M::X) {
        if (v.ab != 0) target.a = fn(v.ba, v.ab);
        if (v.aa != 0) target.b = fn(v.bb, v.aa);
        if (v.aa == 0 || v.ab == 0) return kDies;
    } else {  // F and I
        if (v.aa != 0) target.a = fn(v.ba, v.aa);
        if (v.ab != 0) target.b = fn(v.bb, v.ab);
        if (v.aa == 0 || v.ab == 0) return kDies;
    }
    return queueOne(next);
}

// JMZ and JMN.
template <Opcode OP, Modifier MOD>
MARS_INLINE u64 executeTestJump(const Operands& v, u32 next) {
    using M = Modifier;
    u32 tested;
    if constexpr (MOD == M::A || MOD == M::BA) tested = v.ba;
    else if constexpr (MOD == M::B || MOD == M::AB) tested = v.bb;
    else tested = v.ba | v.bb;
    const bool zero = tested == 0;
    return queueOne(zero == (OP == Opcode::JMZ) ? v.aPtr : next);
}

// DJN decrements the target in core and tests the decremented copy.
template <Modifier MOD, class C>
MARS_INLINE u64 executeDecrementJump(C* core, u32 m, const Operands& v, u32 next) {
    using M = Modifier;
    C& target = core[v.bPtr];
    u32 tested;
    if constexpr (MOD == M::A || MOD == M::BA) {
        target.a = decMod(target.a, m);
        tested = decMod(v.ba, m);
    } else if constexpr (MOD == M::B || MOD == M::AB) {
        target.b = decMod(target.b, m);
        tested = decMod(v.bb, m);
    } else {
        target.a = decMod(target.a, m);
        target.b = decMod(target.b, m);
        tested = decMod(v.ba, m) | decMod(v.bb, m);
    }
    return queueOne(tested != 0 ? v.aPtr : next);
}

// SLT, SEQ and SNE skip the next instruction when their test holds.
template <Opcode OP, Modifier MOD, class C>
MARS_INLINE u64 executeCompare(C* core, u32 m, const Operands& v, u32 next) {
    using M = Modifier;
    bool skip;
    if constexpr (OP == Opcode::SLT) {
        if constexpr (MOD == M::A) skip = v.aa < v.ba;
        else if constexpr (MOD == M::B) skip = v.ab < v.bb;
        else if constexpr (MOD == M::AB) skip = v.aa < v.bb;
        else if constexpr (MOD == M::BA) skip = v.ab < v.ba;
        else if constexpr (MOD == M::X) skip = v.aa < v.bb && v.ab < v.ba;
        else skip = v.aa < v.ba && v.ab < v.bb;  // F and I
    } else {
        bool same;
        if constexpr (MOD == M::A) same = v.aa == v.ba;
        else if constexpr (MOD == M::B) same = v.ab == v.bb;
        else if constexpr (MOD == M::AB) same = v.aa == v.bb;
        else if constexpr (MOD == M::BA) same = v.ab == v.ba;
        else if constexpr (MOD == M::F) same = v.aa == v.ba && v.ab == v.bb;
        else if constexpr (MOD == M::X) same = v.aa == v.bb && v.ab == v.ba;
        else same = v.aa == v.ba && v.ab == v.bb && core[v.aPtr].code == core[v.bPtr].code;
        skip = OP == Opcode::SEQ ? same : !same;
    }
    return queueOne(skip ? incMod(next, m) : next);
}

// LDP reads the P-space cell named by the source into the target; STP writes
// the source value into the P-space cell named by the target. .F/.X/.I act as .B.
template <Opcode OP, Modifier MOD, class C>
MARS_INLINE u64 executePSpace(C* core, const Operands& v, Slot<C>* ring, u64 control, u32 next) {
    using M = Modifier;
    const PSpaceView& ps = Rings<C>::header(ring, control)->ps[Rings<C>::side(ring, control)];
    if constexpr (OP == Opcode::LDP) {
        C& target = core[v.bPtr];
        if constexpr (MOD == M::A) target.a = static_cast<u32>(ps.cell(v.aa));
        else if constexpr (MOD == M::AB) target.b = static_cast<u32>(ps.cell(v.aa));
        else if constexpr (MOD == M::BA) target.a = static_cast<u32>(ps.cell(v.ab));
        else target.b = static_cast<u32>(ps.cell(v.ab));
    } else {
        if constexpr (MOD == M::A) ps.cell(v.ba) = static_cast<std::int32_t>(v.aa);
        else if constexpr (MOD == M::AB) ps.cell(v.bb) = static_cast<std::int32_t>(v.aa);
        else if constexpr (MOD == M::BA) ps.cell(v.ba) = static_cast<std::int32_t>(v.ab);
        else ps.cell(v.bb) = static_cast<std::int32_t>(v.ab);
    }
    return queueOne(next);
}

// Executes one instruction with the given opcode, modifier and modes.
// C is the cell type of the core: Cell, or SmallCell for cores of at most 65536.
template <class C, int OP, int MOD, int AM, int BM>
MARS_INLINE u64 execute(C* core, u32 m, u32 pc, u32 irA, u32 irB, Slot<C>* ring, u64 control) {
    constexpr Opcode op = static_cast<Opcode>(OP);
    constexpr Modifier mod = static_cast<Modifier>(MOD);
    using O = Opcode;
    Operands v;
    evalOperand<AM>(core, m, pc, irA, irB, irA, v.aPtr, v.aa, v.ab);
    evalOperand<BM>(core, m, pc, irA, irB, irB, v.bPtr, v.ba, v.bb);
    const u32 next = incMod(pc, m);

    if constexpr (op == O::DAT) return kDies;
    else if constexpr (op == O::MOV) return executeMove<mod>(core, v, next);
    else if constexpr (op == O::ADD || op == O::SUB || op == O::MUL) return executeArithmetic<op, mod>(core, m, v, next);
    else if constexpr (op == O::DIV || op == O::MOD) return executeDivision<op, mod>(core, v, next);
    else if constexpr (op == O::JMP) return queueOne(v.aPtr);
    else if constexpr (op == O::JMZ || op == O::JMN) return executeTestJump<op, mod>(v, next);
    else if constexpr (op == O::DJN) return executeDecrementJump<mod>(core, m, v, next);
    else if constexpr (op == O::SPL) return queueTwo(next, v.aPtr);  // the new process only below the limit
    else if constexpr (op == O::SLT || op == O::SEQ || op == O::SNE) return executeCompare<op, mod>(core, m, v, next);
    else if constexpr (op == O::NOP) return queueOne(next);
    else return executePSpace<op, mod>(core, v, ring, control, next);  // LDP, STP
}

}  // namespace mars::engine
