// The instruction handlers behind the simulator's dispatch table: operand
// evaluation and every opcode and modifier, one handler per cell code.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "mars/simulator.h"

namespace mars::engine {

#if defined(__GNUC__)
#define MARS_INLINE inline __attribute__((always_inline))
#else
#define MARS_INLINE inline
#endif

using u32 = std::uint32_t;
using u64 = std::uint64_t;

// Field arithmetic on values already in 0 .. M-1: no division.
MARS_INLINE u32 addMod(u32 a, u32 b, u32 m) {
    u32 s = a + b;
    return s >= m ? s - m : s;
}
MARS_INLINE u32 subMod(u32 a, u32 b, u32 m) { return a >= b ? a - b : a + m - b; }
MARS_INLINE u32 incMod(u32 a, u32 m) { return a + 1 == m ? 0 : a + 1; }
MARS_INLINE u32 decMod(u32 a, u32 m) { return a == 0 ? m - 1 : a - 1; }
MARS_INLINE u32 mulMod(u32 a, u32 b, u32 m) { return static_cast<u32>(static_cast<u64>(a) * b % m); }

// The plain code of opcode, modifier and modes, and the cell code, which is
// shifted so that DAT.F $0, $0 (the empty cell) has code 0.
constexpr u32 plainCode(u32 op, u32 mod, u32 am, u32 bm) { return op << 9 | mod << 6 | am << 3 | bm; }
constexpr u32 kEmptyPlain = plainCode(static_cast<u32>(Opcode::DAT), static_cast<u32>(Modifier::F),
                                      static_cast<u32>(Mode::Direct), static_cast<u32>(Mode::Direct));
inline constexpr u32 kCodeCount = static_cast<u32>(kOpcodeCount) << 9;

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

// A handler executes the instruction at `pc` and returns the program counters
// to queue: the low half first, then the high half; kNone means nothing. A
// second process is queued only below the process limit.
constexpr u32 kNone = 0xFFFFFFFFu;
constexpr u64 kDies = ~u64{0};
MARS_INLINE u64 queueOne(u32 pc) { return u64{kNone} << 32 | pc; }
MARS_INLINE u64 queueTwo(u32 first, u32 second) { return u64{second} << 32 | first; }

// C is the cell type of the core: Cell, or SmallCell for cores of at most 65536.
template <class C>
using Handler = u64 (*)(C* core, u32 m, u32 pc, const PSpaceView& ps);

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

// Executes one instruction with the given opcode, modifier and modes.
template <class C, int OP, int MOD, int AM, int BM>
u64 execute(C* core, u32 m, u32 pc, const PSpaceView& ps) {
    constexpr Opcode op = static_cast<Opcode>(OP);
    constexpr Modifier mod = static_cast<Modifier>(MOD);
    using O = Opcode;
    using M = Modifier;
    const u32 irA = core[pc].a, irB = core[pc].b;
    u32 aPtr, bPtr, aa = 0, ab = 0, ba = 0, bb = 0;
    evalOperand<AM>(core, m, pc, irA, irB, irA, aPtr, aa, ab);
    evalOperand<BM>(core, m, pc, irA, irB, irB, bPtr, ba, bb);
    C& target = core[bPtr];
    const u32 next = incMod(pc, m);

    if constexpr (op == O::DAT) {
        return kDies;
    } else if constexpr (op == O::MOV) {
        if constexpr (mod == M::A) target.a = aa;
        else if constexpr (mod == M::B) target.b = ab;
        else if constexpr (mod == M::AB) target.b = aa;
        else if constexpr (mod == M::BA) target.a = ab;
        else if constexpr (mod == M::F) { target.a = aa; target.b = ab; }
        else if constexpr (mod == M::X) { target.a = ab; target.b = aa; }
        else { target.code = core[aPtr].code; target.a = aa; target.b = ab; }
        return queueOne(next);
    } else if constexpr (op == O::ADD || op == O::SUB || op == O::MUL) {
        auto fn = [m](u32 x, u32 y) {
            if constexpr (op == O::ADD) return addMod(x, y, m);
            else if constexpr (op == O::SUB) return subMod(x, y, m);
            else return mulMod(x, y, m);
        };
        if constexpr (mod == M::A) target.a = fn(ba, aa);
        else if constexpr (mod == M::B) target.b = fn(bb, ab);
        else if constexpr (mod == M::AB) target.b = fn(bb, aa);
        else if constexpr (mod == M::BA) target.a = fn(ba, ab);
        else if constexpr (mod == M::X) { target.a = fn(ba, ab); target.b = fn(bb, aa); }
        else { target.a = fn(ba, aa); target.b = fn(bb, ab); }  // F and I
        return queueOne(next);
    } else if constexpr (op == O::DIV || op == O::MOD) {
        // A zero divisor leaves its field alone and ends the process; the other
        // field of .F/.X/.I is still computed.
        auto fn = [](u32 x, u32 y) { return op == O::DIV ? x / y : x % y; };
        if constexpr (mod == M::A) { if (aa == 0) return kDies; target.a = fn(ba, aa); }
        else if constexpr (mod == M::B) { if (ab == 0) return kDies; target.b = fn(bb, ab); }
        else if constexpr (mod == M::AB) { if (aa == 0) return kDies; target.b = fn(bb, aa); }
        else if constexpr (mod == M::BA) { if (ab == 0) return kDies; target.a = fn(ba, ab); }
        else if constexpr (mod == M::X) {
            if (ab != 0) target.a = fn(ba, ab);
            if (aa != 0) target.b = fn(bb, aa);
            if (aa == 0 || ab == 0) return kDies;
        } else {  // F and I
            if (aa != 0) target.a = fn(ba, aa);
            if (ab != 0) target.b = fn(bb, ab);
            if (aa == 0 || ab == 0) return kDies;
        }
        return queueOne(next);
    } else if constexpr (op == O::JMP) {
        return queueOne(aPtr);
    } else if constexpr (op == O::JMZ || op == O::JMN) {
        u32 tested;
        if constexpr (mod == M::A || mod == M::BA) tested = ba;
        else if constexpr (mod == M::B || mod == M::AB) tested = bb;
        else tested = ba | bb;
        const bool zero = tested == 0;
        return queueOne(zero == (op == O::JMZ) ? aPtr : next);
    } else if constexpr (op == O::DJN) {
        // DJN decrements the target in core and tests the decremented copy.
        u32 tested;
        if constexpr (mod == M::A || mod == M::BA) {
            target.a = decMod(target.a, m);
            tested = decMod(ba, m);
        } else if constexpr (mod == M::B || mod == M::AB) {
            target.b = decMod(target.b, m);
            tested = decMod(bb, m);
        } else {
            target.a = decMod(target.a, m);
            target.b = decMod(target.b, m);
            tested = decMod(ba, m) | decMod(bb, m);
        }
        return queueOne(tested != 0 ? aPtr : next);
    } else if constexpr (op == O::SPL) {
        // The next instruction first; the new process only below the limit.
        return queueTwo(next, aPtr);
    } else if constexpr (op == O::SLT || op == O::SEQ || op == O::SNE) {
        bool skip;
        if constexpr (op == O::SLT) {
            if constexpr (mod == M::A) skip = aa < ba;
            else if constexpr (mod == M::B) skip = ab < bb;
            else if constexpr (mod == M::AB) skip = aa < bb;
            else if constexpr (mod == M::BA) skip = ab < ba;
            else if constexpr (mod == M::X) skip = aa < bb && ab < ba;
            else skip = aa < ba && ab < bb;  // F and I
        } else {
            bool same;
            if constexpr (mod == M::A) same = aa == ba;
            else if constexpr (mod == M::B) same = ab == bb;
            else if constexpr (mod == M::AB) same = aa == bb;
            else if constexpr (mod == M::BA) same = ab == ba;
            else if constexpr (mod == M::F) same = aa == ba && ab == bb;
            else if constexpr (mod == M::X) same = aa == bb && ab == ba;
            else same = aa == ba && ab == bb && core[aPtr].code == target.code;
            skip = op == O::SEQ ? same : !same;
        }
        return queueOne(skip ? incMod(next, m) : next);
    } else if constexpr (op == O::NOP) {
        return queueOne(next);
    } else if constexpr (op == O::LDP) {
        // LDP reads the P-space cell named by the source into the target; .F/.X/.I act as .B.
        if constexpr (mod == M::A) target.a = static_cast<u32>(ps.cell(aa));
        else if constexpr (mod == M::AB) target.b = static_cast<u32>(ps.cell(aa));
        else if constexpr (mod == M::BA) target.a = static_cast<u32>(ps.cell(ab));
        else target.b = static_cast<u32>(ps.cell(ab));
        return queueOne(next);
    } else {  // STP writes the source value into the P-space cell named by the target.
        if constexpr (mod == M::A) ps.cell(ba) = static_cast<std::int32_t>(aa);
        else if constexpr (mod == M::AB) ps.cell(bb) = static_cast<std::int32_t>(aa);
        else if constexpr (mod == M::BA) ps.cell(ba) = static_cast<std::int32_t>(ab);
        else ps.cell(bb) = static_cast<std::int32_t>(ab);
        return queueOne(next);
    }
}

// Modifiers that act alike for an opcode share one handler.
constexpr u32 sharedModifier(u32 op, u32 mod) {
    using O = Opcode;
    using M = Modifier;
    const auto o = static_cast<O>(op);
    const auto md = static_cast<M>(mod);
    switch (o) {
    case O::DAT: case O::JMP: case O::SPL: case O::NOP:
        return static_cast<u32>(M::F);
    case O::ADD: case O::SUB: case O::MUL: case O::DIV: case O::MOD: case O::SLT:
        return md == M::I ? static_cast<u32>(M::F) : mod;
    case O::JMZ: case O::JMN: case O::DJN:
        if (md == M::BA) return static_cast<u32>(M::A);
        if (md == M::AB) return static_cast<u32>(M::B);
        if (md == M::X || md == M::I) return static_cast<u32>(M::F);
        return mod;
    case O::LDP: case O::STP:
        return md == M::F || md == M::X || md == M::I ? static_cast<u32>(M::B) : mod;
    default:
        return mod;
    }
}

template <class C>
u64 invalidCode(C*, u32, u32, const PSpaceView&) { return kDies; }  // never in a checked core

// The handler of the plain code OP << 9 | REST.
template <class C, u32 OP, u32 REST>
constexpr Handler<C> handlerFor() {
    constexpr u32 mod = REST >> 6 & 7, am = REST >> 3 & 7, bm = REST & 7;
    if constexpr (mod >= static_cast<u32>(kModifierCount)) {
        return &invalidCode<C>;
    } else {
        return &execute<C, OP, sharedModifier(OP, mod), am, bm>;
    }
}

template <class C, u32 OP, u32... REST>
constexpr std::array<Handler<C>, 512> opcodeHandlers(std::integer_sequence<u32, REST...>) {
    return {{handlerFor<C, OP, REST>()...}};
}

// Puts the handlers of one opcode into a table indexed by cell code.
template <class C, Opcode OPCODE>
void fillOpcode(Handler<C>* table) {
    constexpr u32 op = static_cast<u32>(OPCODE);
    static constexpr std::array<Handler<C>, 512> handlers = opcodeHandlers<C, op>(std::make_integer_sequence<u32, 512>{});
    for (u32 rest = 0; rest < 512; ++rest) table[(op << 9 | rest) ^ kEmptyPlain] = handlers[rest];
}

// Each fills the table entries of its opcodes for one cell type (one source
// file each, so that the handlers compile in parallel).
void fillMoveHandlers(Handler<Cell>* table);        // DAT MOV JMP SPL NOP
void fillMoveHandlers(Handler<SmallCell>* table);
void fillArithmeticHandlers(Handler<Cell>* table);  // ADD SUB MUL
void fillArithmeticHandlers(Handler<SmallCell>* table);
void fillDivisionHandlers(Handler<Cell>* table);    // DIV MOD
void fillDivisionHandlers(Handler<SmallCell>* table);
void fillBranchHandlers(Handler<Cell>* table);      // JMZ JMN DJN LDP STP
void fillBranchHandlers(Handler<SmallCell>* table);
void fillCompareHandlers(Handler<Cell>* table);     // SLT SEQ SNE
void fillCompareHandlers(Handler<SmallCell>* table);

}  // namespace mars::engine
