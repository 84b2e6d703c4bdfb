// How the engine lays out a match in memory: core cells and their codes, the
// process rings and round header, and the words a chain of handlers passes on.
#pragma once

#include <cstdint>
#include <type_traits>

#include "mars/redcode.h"

#if defined(__GNUC__)
#define MARS_INLINE inline __attribute__((always_inline))
#else
#define MARS_INLINE inline
#endif

namespace mars {

// The engine's encoding, drawn once (k = log2 of one ring's size in bytes):
//
//   cell code   plain = op << 9 | modifier << 6 | aMode << 3 | bMode
//               code  = plain ^ plain(DAT.F $0, $0)     -> the empty cell is all zero bytes
//
//   SmallCell   | a:16 | b:16 | code:32 |                 8 bytes, cores of at most 65536
//   Cell        | a:32 | b:32 | code:32 | spare:32 |      16 bytes: never straddles a cache line
//
//   fetched     SmallCell: bits 0-15 A, 16-31 B, 32-47 pc (one 64-bit load of the cell)
//               Cell: the pc alone
//   queue       bits 0-31 head (next to run), 32-63 tail (next free), both counting up
//               freely; the slot of a counter is counter mod ring size (a power of two)
//   control     bits 0-15 fuel left in the chain
//               bits 16-31 process limit - 1 (SmallCell) or k (Cell, limit in the header)
//               bits 32-63 core size
//
//   ring block, aligned to 2^(k+1):
//       +----------------+----------------+-------------+
//       | ring of side 0 | ring of side 1 | RoundHeader |
//       +----------------+----------------+-------------+
//       ^ block          ^ block + 2^k    ^ block + 2^(k+1)
//   other side's ring = ring XOR 2^k,  side = (ring >> k) & 1,
//   header = (ring with its low k+1 bits cleared) + 2^(k+1)
//   Beside SmallCells k is always 17 (65536 16-bit slots, so a counter taken
//   as 16 bits is its slot); beside Cells slots are 32-bit.

struct Cell {
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    std::uint32_t code = 0;
    std::uint32_t spare = 0;
};

struct SmallCell {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint32_t code = 0;
};

// Largest core kept in SmallCells (with at most as many processes per warrior).
inline constexpr int kSmallCellCoreLimit = 65536;

namespace engine {

using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr u32 plainCode(u32 op, u32 mod, u32 am, u32 bm) { return op << 9 | mod << 6 | am << 3 | bm; }
constexpr u32 kEmptyPlain = plainCode(static_cast<u32>(Opcode::DAT), static_cast<u32>(Modifier::F),
                                      static_cast<u32>(Mode::Direct), static_cast<u32>(Mode::Direct));
inline constexpr u32 kCodeCount = static_cast<u32>(kOpcodeCount) << 9;

MARS_INLINE u32 queueHead(u64 queue) { return static_cast<u32>(queue); }
MARS_INLINE u32 queueTail(u64 queue) { return static_cast<u32>(queue >> 32); }
MARS_INLINE u64 makeQueue(u32 head, u32 tail) { return u64{tail} << 32 | head; }
constexpr u64 kOneTail = u64{1} << 32;

template <class C>
using Slot = std::conditional_t<sizeof(C) == sizeof(SmallCell), std::uint16_t, std::uint32_t>;

inline constexpr u32 kSmallRingSlots = 65536;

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

// The rarely needed part of a running round, after the two rings: each
// side's view of P-space, the process limit beside Cells, and where a chain
// of turns stopped, for the round loop.
struct RoundHeader {
    PSpaceView ps[2];
    u32 limit;         // most processes alive at once (Cells only)
    u32 nextSide;      // the side to move next, or the side that just lost its last process
    u64 nextQueue;     // that side's queue
    u64 otherQueue;
    u32 fuelLeft;
    bool died;
};

// The control word and the ring block of the diagram above.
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
    static MARS_INLINE u32 slot(u32 counter, u64 control) {
        if constexpr (kSmall) return static_cast<std::uint16_t>(counter);
        else return counter & ((u32{1} << (bytesLog2(control) - 2)) - 1);
    }
    static MARS_INLINE u32 limit(Slot<C>* ring, u64 control) {
        if constexpr (kSmall) return (static_cast<u32>(control >> 16) & 0xFFFF) + 1;
        else return header(ring, control)->limit;
    }
};

}  // namespace engine
}  // namespace mars
