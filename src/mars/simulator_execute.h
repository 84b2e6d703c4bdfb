// The instruction handlers behind the simulator's dispatch tables: operand
// evaluation and every opcode and modifier, one handler per cell code and side,
// each ending in a jump to the other side's next handler.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <type_traits>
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

// `execute` runs the instruction at `pc` and returns the program counters to
// queue: the low half first, then the high half; kNone means nothing. A
// second process is queued only below the process limit. A program counter is
// always below the core size, never kNone; saying so lets the compiler drop
// the test for kNone wherever an instruction always queues.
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

// A process queue while a round runs is one 64-bit word: the head (the next
// process to run) in the low half, the tail (where the next new process goes)
// in the high half, both counting up freely over a ring whose size is a power
// of two. Kept in a register, it costs no memory traffic of its own.
MARS_INLINE u32 queueHead(u64 queue) { return static_cast<u32>(queue); }
MARS_INLINE u32 queueTail(u64 queue) { return static_cast<u32>(queue >> 32); }
MARS_INLINE u64 makeQueue(u32 head, u32 tail) { return u64{tail} << 32 | head; }
constexpr u64 kOneTail = u64{1} << 32;

// Program counters beside a core of SmallCells fit 16 bits.
template <class C>
using Slot = std::conditional_t<sizeof(C) == sizeof(SmallCell), std::uint16_t, std::uint32_t>;

// Beside a core of SmallCells every ring has 65536 slots, so that a counter
// taken as 16 bits is its slot and no mask is needed.
inline constexpr u32 kSmallRingSlots = 65536;

// The rarely needed part of a running round, kept in memory just after the
// two rings: each side's view of P-space, the process limit beside a core of
// Cells, and where a chain of turns stopped, for the round loop.
struct RoundHeader {
    PSpaceView ps[2];
    u32 limit;         // most processes alive at once (Cells only)
    u32 nextSide;      // the side to move next, or the side that just lost its last process
    u64 nextQueue;     // that side's queue
    u64 otherQueue;
    u32 fuelLeft;
    bool died;
};

// The two rings of a round lie side by side in a block aligned to twice a
// ring's size, side 0's ring first, so that the other side's ring is one bit
// away and a handler needs nothing but its own ring's address to reach
// either ring, the round header right after them, and its side.
//
// The control word of a chain, passed in a register: fuel left in bits 0-15,
// the core size in the high half, and in bits 16-31 the process limit less
// one (beside SmallCells, whose rings are always 2^17 bytes) or the base-2
// logarithm of a ring's size in bytes (beside Cells, whose limit is in the
// header).
template <class C>
struct Rings {
    static constexpr bool kSmall = sizeof(C) == sizeof(SmallCell);

    static u64 control(u32 fuel, u32 limit, u32 ringBytesLog2, u32 m) {
        const u32 middle = kSmall ? limit - 1 : ringBytesLog2;
        return u64{m} << 32 | u64{middle & 0xFFFF} << 16 | fuel;
    }
    static MARS_INLINE u32 fuel(u64 control) { return static_cast<u32>(control & 0xFFFF); }
    static MARS_INLINE u32 coreSize(u64 control) { return static_cast<u32>(control >> 32); }
    static MARS_INLINE u32 bytesLog2(u64 control) {
        if constexpr (kSmall) return 17;
        else return static_cast<u32>(control >> 16) & 31;
    }
    static MARS_INLINE Slot<C>* other(Slot<C>* ring, u64 control) {
        return reinterpret_cast<Slot<C>*>(reinterpret_cast<std::uintptr_t>(ring) ^ (std::uintptr_t{1} << bytesLog2(control)));
    }
    static MARS_INLINE u32 side(Slot<C>* ring, u64 control) {
        return static_cast<u32>(reinterpret_cast<std::uintptr_t>(ring) >> bytesLog2(control)) & 1;
    }
    static MARS_INLINE RoundHeader* header(Slot<C>* ring, u64 control) {
        const std::uintptr_t block = std::uintptr_t{2} << bytesLog2(control);
        return reinterpret_cast<RoundHeader*>((reinterpret_cast<std::uintptr_t>(ring) & ~(block - 1)) + block);
    }
    // The slot of a free-running counter.
    static MARS_INLINE u32 slot(u32 counter, u64 control) {
        if constexpr (kSmall) return static_cast<std::uint16_t>(counter);
        else return counter & ((u32{1} << (bytesLog2(control) - 2)) - 1);
    }
    static MARS_INLINE u32 limit(Slot<C>* ring, u64 control) {
        if constexpr (kSmall) return (static_cast<u32>(control >> 16) & 0xFFFF) + 1;
        else return header(ring, control)->limit;
    }
};

// A handler executes the instruction at `pc` of the side whose ring is
// `ring` (already taken from its queue `queue`), queues what it leaves behind,
// and then hands the other side's next process to that process's handler as
// a tail call, so that every handler ends in its own jump and everything the
// next instruction needs is in registers. The chain runs the fuel of
// `control` in turns at most, which also bounds the stack should a build not
// turn the calls into jumps.
//
// Beside SmallCells each side has handlers of its own (kSides is 2): the jump
// at the end of a handler then only ever follows one side's instruction with
// the other side's next one, and the branch predictor, which learns per jump,
// sees far fewer different targets there. This is where most of the speed of
// the chained handlers comes from. Beside Cells (cores beyond 65536 cells,
// rarely used) both sides share one set, which halves their compile time;
// a build may share them beside SmallCells too (TESSARO_SIDE_HANDLERS off).
//
// `fetched` is the instruction as fetched: beside SmallCells its A field in
// bits 0-15, B field in bits 16-31 and address in bits 32-47, read from core
// with the cell code in one load; beside Cells just the address.
template <class C>
using Handler = void (*)(C* core, u64 fetched, u64 queue, u64 other, u64 control, Slot<C>* ring);

// Fetches the instruction at `pc` for its handler: the word passed as
// `fetched`, and the cell code that names the handler.
template <class C>
MARS_INLINE u64 fetch(const C* core, u32 pc, u32& code) {
    if constexpr (sizeof(C) == sizeof(SmallCell)) {
        u64 word;
        std::memcpy(&word, core + pc, sizeof word);
        code = static_cast<u32>(word >> 32);
        return (word & 0xFFFFFFFFu) | u64{pc} << 32;
    } else {
        code = core[pc].code;
        return pc;
    }
}

#ifdef TESSARO_SHARED_SIDE_HANDLERS
template <class C>
inline constexpr u32 kSides = 1;
#else
template <class C>
inline constexpr u32 kSides = sizeof(C) == sizeof(SmallCell) ? 2 : 1;
#endif

// The table of the handlers of side S (0 when both sides share one).
template <class C>
MARS_INLINE constexpr u32 tableOf(u32 side) { return kSides<C> == 2 ? side : 0; }

// The handler of every cell code, per cell type and side, filled once by
// `fillDispatchTables` before any round runs and read-only afterwards.
template <class C>
inline Handler<C> dispatchTable[kSides<C>][kCodeCount];

void fillDispatchTables();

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
// C is the cell type of the core: Cell, or SmallCell for cores of at most 65536.
template <class C, int OP, int MOD, int AM, int BM>
MARS_INLINE u64 execute(C* core, u32 m, u32 pc, u32 irA, u32 irB, Slot<C>* ring, u64 control) {
    constexpr Opcode op = static_cast<Opcode>(OP);
    constexpr Modifier mod = static_cast<Modifier>(MOD);
    using O = Opcode;
    using M = Modifier;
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
        const PSpaceView& ps = Rings<C>::header(ring, control)->ps[Rings<C>::side(ring, control)];
        if constexpr (mod == M::A) target.a = static_cast<u32>(ps.cell(aa));
        else if constexpr (mod == M::AB) target.b = static_cast<u32>(ps.cell(aa));
        else if constexpr (mod == M::BA) target.a = static_cast<u32>(ps.cell(ab));
        else target.b = static_cast<u32>(ps.cell(ab));
        return queueOne(next);
    } else {  // STP writes the source value into the P-space cell named by the target.
        const PSpaceView& ps = Rings<C>::header(ring, control)->ps[Rings<C>::side(ring, control)];
        if constexpr (mod == M::A) ps.cell(ba) = static_cast<std::int32_t>(aa);
        else if constexpr (mod == M::AB) ps.cell(bb) = static_cast<std::int32_t>(aa);
        else if constexpr (mod == M::BA) ps.cell(ba) = static_cast<std::int32_t>(ab);
        else ps.cell(bb) = static_cast<std::int32_t>(ab);
        return queueOne(next);
    }
}

// Ends a chain: records where it stopped for the round loop.
MARS_INLINE void stopChain(RoundHeader* header, u64 next, u64 other, u32 fuel, u32 side, bool died) {
    header->nextQueue = next;
    header->otherQueue = other;
    header->fuelLeft = fuel;
    header->nextSide = side;
    header->died = died;
}

// The handler of one cell code for side S: `execute` inlined and its queue
// request folded into plain pushes, then the other side's next instruction
// through that side's table.
template <class C, int S, int OP, int MOD, int AM, int BM>
void step(C* core, u64 fetched, u64 queue, u64 other, u64 control, Slot<C>* ring) {
    using R = Rings<C>;
    u32 pc, irA, irB;
    if constexpr (sizeof(C) == sizeof(SmallCell)) {
        pc = static_cast<u32>(fetched >> 32);
        irA = static_cast<u32>(fetched & 0xFFFF);
        irB = static_cast<u32>(fetched >> 16 & 0xFFFF);
    } else {
        pc = static_cast<u32>(fetched);
        irA = core[pc].a;
        irB = core[pc].b;
    }
    const u64 queued = execute<C, OP, MOD, AM, BM>(core, R::coreSize(control), pc, irA, irB, ring, control);
    const u32 first = static_cast<u32>(queued), second = static_cast<u32>(queued >> 32);
    if (first == kNone) {
        if (queueHead(queue) == queueTail(queue))
            return stopChain(R::header(ring, control), queue, other, R::fuel(control) - 1, R::side(ring, control), true);
    } else {
        ring[R::slot(queueTail(queue), control)] = static_cast<Slot<C>>(first);
        queue += kOneTail;
        if (second != kNone && queueTail(queue) - queueHead(queue) < R::limit(ring, control)) {
            ring[R::slot(queueTail(queue), control)] = static_cast<Slot<C>>(second);
            queue += kOneTail;
        }
    }
    Slot<C>* const next = R::other(ring, control);
    if (R::fuel(--control) == 0) return stopChain(R::header(ring, control), other, queue, 0, R::side(next, control), false);
    u32 code;
    const u64 nextFetched = fetch(core, next[R::slot(queueHead(other), control)], code);
    return dispatchTable<C>[tableOf<C>(S ^ 1)][code](core, nextFetched, other + 1, queue, control, next);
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

// Never in a checked core; ends the process like DAT.
template <class C, int S>
void invalidCode(C* core, u64 fetched, u64 queue, u64 other, u64 control, Slot<C>* ring) {
    step<C, S, static_cast<int>(Opcode::DAT), static_cast<int>(Modifier::F), static_cast<int>(Mode::Direct),
         static_cast<int>(Mode::Direct)>(core, fetched, queue, other, control, ring);
}

// The handler of the plain code OP << 9 | REST.
template <class C, int S, u32 OP, u32 REST>
constexpr Handler<C> handlerFor() {
    constexpr u32 mod = REST >> 6 & 7, am = REST >> 3 & 7, bm = REST & 7;
    if constexpr (mod >= static_cast<u32>(kModifierCount)) {
        return &invalidCode<C, S>;
    } else {
        return &step<C, S, OP, sharedModifier(OP, mod), am, bm>;
    }
}

template <class C, int S, u32 OP, u32... REST>
constexpr std::array<Handler<C>, 512> opcodeHandlers(std::integer_sequence<u32, REST...>) {
    return {{handlerFor<C, S, OP, REST>()...}};
}

template <class C, int S, u32 OP>
void fillOpcodeSide(Handler<C>* table) {
    static constexpr std::array<Handler<C>, 512> handlers = opcodeHandlers<C, S, OP>(std::make_integer_sequence<u32, 512>{});
    for (u32 rest = 0; rest < 512; ++rest) table[(OP << 9 | rest) ^ kEmptyPlain] = handlers[rest];
}

// Puts the handlers of one opcode into the tables (of both sides, one after
// the other) indexed by cell code.
template <class C, Opcode OPCODE>
void fillOpcode(Handler<C>* table) {
    constexpr u32 op = static_cast<u32>(OPCODE);
    fillOpcodeSide<C, 0, op>(table);
    if constexpr (kSides<C> == 2) fillOpcodeSide<C, 1, op>(table + kCodeCount);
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
