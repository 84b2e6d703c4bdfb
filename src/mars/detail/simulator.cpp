// The round engine: core, process queues and P-space of a match, the dispatch
// tables over cell codes, and the two-warrior round over chains of handlers.
#include "mars/detail/simulator.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <stdexcept>

#include "mars/detail/engine_dispatch.h"

namespace mars {

namespace engine {
namespace {

template <class C>
void fillTable() {
    Handler<C>* const table = dispatchTable<C>[0];
    for (u32 code = 0; code < kCodeCount; ++code) table[code] = &invalidCode<C, 0>;
    if constexpr (kSides<C> == 2)
        for (u32 code = 0; code < kCodeCount; ++code) table[kCodeCount + code] = &invalidCode<C, 1>;
    fillMoveHandlers(table);
    fillArithmeticHandlers(table);
    fillDivisionHandlers(table);
    fillBranchHandlers(table);
    fillCompareHandlers(table);
}

}  // namespace

void fillDispatchTables() {
    static std::once_flag filled;
    std::call_once(filled, [] {
        fillTable<Cell>();
        fillTable<SmallCell>();
    });
}

}  // namespace engine

namespace {

using namespace engine;

PSpaceView pspaceView(Simulator& sim, int warriorIndex) {
    return PSpaceView{sim.pspaceBanks.data() + static_cast<std::size_t>(sim.bankOf[warriorIndex]) * sim.pspaceSize,
                      &sim.resultCell[warriorIndex], sim.pspaceSize};
}

MARS_INLINE u32 processesOf(const ProcessQueue& q) { return q.tail - q.head; }

RoundHeader* roundHeader(const Simulator& sim) {
    return reinterpret_cast<RoundHeader*>(sim.rings + (std::size_t{2} << sim.ringBytesLog2));
}

template <class C>
Slot<C>* ringOf(const Simulator& sim, u32 side) {
    return reinterpret_cast<Slot<C>*>(sim.rings + (std::size_t{side} << sim.ringBytesLog2));
}

// The ring slot that a counter of warrior `side`'s queue names.
template <class C>
Slot<C>& ringSlot(const Simulator& sim, u32 side, u32 counter) {
    const u32 mask = static_cast<u32>((std::size_t{1} << sim.ringBytesLog2) / sizeof(Slot<C>) - 1);
    return ringOf<C>(sim, side)[counter & mask];
}

void pushProcess(Simulator& sim, int warriorIndex, u32 pc) {
    ProcessQueue& q = sim.queues[warriorIndex];
    const u32 side = static_cast<u32>(warriorIndex);
    if (sim.smallCells) ringSlot<SmallCell>(sim, side, q.tail++) = static_cast<std::uint16_t>(pc);
    else ringSlot<Cell>(sim, side, q.tail++) = pc;
}

u32 queuedAt(const Simulator& sim, int warriorIndex, u32 counter) {
    const u32 side = static_cast<u32>(warriorIndex);
    return sim.smallCells ? ringSlot<SmallCell>(sim, side, counter) : ringSlot<Cell>(sim, side, counter);
}

MARS_INLINE u64 queueWord(const ProcessQueue& q) { return makeQueue(q.head, q.tail); }

MARS_INLINE void storeQueue(ProcessQueue& q, u64 word) {
    q.head = queueHead(word);
    q.tail = queueTail(word);
}

// Runs up to `turns` turns of warriors 0 and 1, alternately, warrior `side`
// first. Returns true when a warrior lost its last process; `side` is then
// that warrior, otherwise the warrior to move next.
template <class C>
bool runTurns(Simulator& sim, C* core, u32& side, std::uint64_t turns) {
    // Longest chain one call runs: small enough that the stack stays bounded
    // should the tail calls not become jumps, long enough that coming back
    // here costs nothing measurable.
    constexpr u32 kChainFuel = 512;
    RoundHeader* const header = roundHeader(sim);
    u64 queues[2] = {queueWord(sim.queues[0]), queueWord(sim.queues[1])};
    bool died = false;
    while (turns > 0) {
        const u32 fuel = static_cast<u32>(std::min<std::uint64_t>(turns, kChainFuel));
        const u64 queue = queues[side];
        const u64 control = Rings<C>::control(fuel, header->limit, sim.ringBytesLog2, sim.coreSize);
        u32 code;
        const u64 fetched = fetch(core, ringSlot<C>(sim, side, queueHead(queue)), code);
        dispatchTable<C>[tableOf<C>(side)][code](core, fetched, queue + 1, queues[side ^ 1], control, ringOf<C>(sim, side));
        turns -= fuel - header->fuelLeft;
        side = header->nextSide;
        queues[side] = header->nextQueue;
        queues[side ^ 1] = header->otherQueue;
        if (header->died) {
            died = true;
            break;
        }
    }
    storeQueue(sim.queues[0], queues[0]);
    storeQueue(sim.queues[1], queues[1]);
    return died;
}

template <class C>
void stepOne(Simulator& sim, C* core, int warriorIndex) {
    u32 side = static_cast<u32>(warriorIndex);
    runTurns(sim, core, side, 1);
}

template <class C>
int runRound(Simulator& sim, C* core, int first, u32 cycles) {
    u32 side = static_cast<u32>(first);
    // Each cycle is one turn of each warrior, the first moving first.
    const bool died = runTurns(sim, core, side, 2 * std::uint64_t{cycles});
    return died ? static_cast<int>(side ^ 1) : -1;
}

}  // namespace

u32 cellCode(const Instruction& instruction) {
    return plainCode(static_cast<u32>(instruction.opcode), static_cast<u32>(instruction.modifier),
                     static_cast<u32>(instruction.aMode), static_cast<u32>(instruction.bMode)) ^
           kEmptyPlain;
}

void initSimulator(Simulator& sim, const MatchParameters& params,
                   const std::vector<LoadedWarrior>& warriors) {
    // The rings and the round header have room for exactly two warriors.
    if (warriors.size() != 2) throw std::invalid_argument("a match needs exactly two warriors");
    fillDispatchTables();
    sim.coreSize = static_cast<u32>(params.coreSize);
    sim.pspaceSize = static_cast<u32>(std::max(1, params.pspaceSize));
    const std::size_t count = warriors.size();
    // A warrior gains at most one process per instruction it executes, so a
    // queue never holds more than cycles + 1 processes whatever the limit.
    const u32 limit = static_cast<u32>(
        std::max<long long>(1, std::min<long long>(params.maxProcesses, static_cast<long long>(params.cycles) + 1)));
    sim.smallCells = params.coreSize <= kSmallCellCoreLimit && limit <= kSmallRingSlots;
    sim.core.assign(sim.smallCells ? 0 : sim.coreSize, Cell{});
    sim.smallCore.assign(sim.smallCells ? sim.coreSize : 0, SmallCell{});
    const std::size_t slotBytes = sim.smallCells ? sizeof(std::uint16_t) : sizeof(std::uint32_t);
    u32 ring = kSmallRingSlots;
    if (!sim.smallCells) {
        ring = 16;  // at least a cache line per ring
        while (ring < limit) ring <<= 1;
    }
    sim.ringBytesLog2 = 0;
    while ((std::size_t{1} << sim.ringBytesLog2) < ring * slotBytes) ++sim.ringBytesLog2;
    // The block of both rings is aligned to its size by hand: allocated with
    // that much to spare, and not cleared, as a slot is only read after a
    // process has been queued in it.
    const std::size_t block = std::size_t{2} << sim.ringBytesLog2;
    const std::size_t areaBytes = 2 * block + sizeof(RoundHeader);
    // A simulator set up again for a match of the same size keeps its block.
    if (!sim.ringArea || sim.ringAreaBytes != areaBytes) {
        sim.ringArea.reset(new unsigned char[areaBytes]);
        sim.ringAreaBytes = areaBytes;
    }
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(sim.ringArea.get());
    sim.rings = sim.ringArea.get() + ((block - start % block) % block);
    RoundHeader* header = new (sim.rings + block) RoundHeader{};
    header->limit = limit;
    sim.queues.assign(count, ProcessQueue{});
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
    // The banks and result cells stay where they are for the whole match.
    header->ps[0] = pspaceView(sim, 0);
    header->ps[1] = pspaceView(sim, 1);
}

void clearCore(Simulator& sim) {
    // The empty cell is all zero bytes.
    if (sim.smallCells) std::memset(static_cast<void*>(sim.smallCore.data()), 0, sim.smallCore.size() * sizeof(SmallCell));
    else std::memset(static_cast<void*>(sim.core.data()), 0, sim.core.size() * sizeof(Cell));
    for (auto& q : sim.queues) {
        q.head = 0;
        q.tail = 0;
    }
}

void loadWarrior(Simulator& sim, int warriorIndex, const LoadedWarrior& warrior, u32 address) {
    const u32 m = sim.coreSize;
    u32 at = address % m;
    for (const Instruction& instruction : warrior.code) {
        const u32 a = static_cast<u32>(instruction.aValue), b = static_cast<u32>(instruction.bValue);
        if (sim.smallCells)
            sim.smallCore[at] = SmallCell{static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), cellCode(instruction)};
        else
            sim.core[at] = Cell{a, b, cellCode(instruction), 0};
        at = incMod(at, m);
    }
    sim.queues[warriorIndex] = ProcessQueue{};
    const u32 offset = static_cast<u32>(((warrior.startOffset % static_cast<int>(m)) + static_cast<int>(m)) %
                                        static_cast<int>(m));
    pushProcess(sim, warriorIndex, addMod(address % m, offset, m));
}

void stepWarrior(Simulator& sim, int warriorIndex) {
    if (sim.smallCells) stepOne(sim, sim.smallCore.data(), warriorIndex);
    else stepOne(sim, sim.core.data(), warriorIndex);
}

int runTwoWarriorRound(Simulator& sim, int first, u32 cycles) {
    return sim.smallCells ? runRound(sim, sim.smallCore.data(), first, cycles)
                          : runRound(sim, sim.core.data(), first, cycles);
}

void recordRoundResults(Simulator& sim) {
    std::int32_t alive = 0;
    for (const auto& q : sim.queues) alive += processesOf(q) > 0 ? 1 : 0;
    for (std::size_t w = 0; w < sim.queues.size(); ++w) {
        sim.resultCell[w] = processesOf(sim.queues[w]) > 0 ? alive : 0;
    }
}

Instruction instructionAt(const Simulator& sim, u32 address) {
    const u32 code = sim.smallCells ? sim.smallCore[address].code : sim.core[address].code;
    const u32 plain = code ^ kEmptyPlain;
    Instruction out;
    out.opcode = static_cast<Opcode>(plain >> 9);
    out.modifier = static_cast<Modifier>(plain >> 6 & 7);
    out.aMode = static_cast<Mode>(plain >> 3 & 7);
    out.bMode = static_cast<Mode>(plain & 7);
    out.aValue = static_cast<std::int32_t>(sim.smallCells ? sim.smallCore[address].a : sim.core[address].a);
    out.bValue = static_cast<std::int32_t>(sim.smallCells ? sim.smallCore[address].b : sim.core[address].b);
    return out;
}

std::vector<u32> queueContents(const Simulator& sim, int warriorIndex) {
    const ProcessQueue& q = sim.queues[warriorIndex];
    std::vector<u32> out;
    for (u32 i = q.head; i != q.tail; ++i) out.push_back(queuedAt(sim, warriorIndex, i));
    return out;
}

}  // namespace mars
