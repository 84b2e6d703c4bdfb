// The dispatch of the engine: one handler per cell code and side, each
// executing its instruction and ending in a jump to the other side's next one.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "mars/detail/engine_semantics.h"

namespace mars::engine {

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
// `fetched`, `queue` and `control` are the words of the diagram in
// engine_layout.h.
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
