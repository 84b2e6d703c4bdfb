// The round engine: core, process queues and P-space of a match, the dispatch
// table over cell codes, and the two-warrior round loop.
#include "mars/simulator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "mars/simulator_execute.h"

namespace mars {

namespace {

using namespace engine;

// The handler of every cell code for cells of type C, filled once.
template <class C>
const Handler<C>* dispatchTable() {
    static const std::array<Handler<C>, kCodeCount> table = [] {
        std::array<Handler<C>, kCodeCount> t{};
        t.fill(&invalidCode<C>);
        fillMoveHandlers(t.data());
        fillArithmeticHandlers(t.data());
        fillDivisionHandlers(t.data());
        fillBranchHandlers(t.data());
        fillCompareHandlers(t.data());
        return t;
    }();
    return table.data();
}

MARS_INLINE u32 processesOf(const ProcessQueue& q) { return q.tail - q.head; }

// The ring of a queue: 16-bit program counters beside a core of SmallCells.
template <class C>
MARS_INLINE auto* ringOf(const ProcessQueue& q) {
    if constexpr (sizeof(C) == sizeof(SmallCell)) return q.smallSlots;
    else return q.slots;
}

template <class C>
MARS_INLINE void pushProcess(ProcessQueue& q, u32 pc) {
    using Slot = std::remove_reference_t<decltype(*ringOf<C>(q))>;
    ringOf<C>(q)[q.tail++ & q.mask] = static_cast<Slot>(pc);
}

void pushProcess(Simulator& sim, ProcessQueue& q, u32 pc) {
    if (sim.smallCells) pushProcess<SmallCell>(q, pc);
    else pushProcess<Cell>(q, pc);
}

// Runs the process at the front of `q` and queues what it leaves behind.
template <class C>
MARS_INLINE void runProcess(const Handler<C>* dispatch, C* core, u32 m, ProcessQueue& q, const PSpaceView& ps) {
    const u32 pc = ringOf<C>(q)[q.head++ & q.mask];
    const u32 code = core[pc].code;
    // MOV.I $, $ (the imp and its kin) is the commonest instruction by far: run inline.
    constexpr u32 kMovDirect = plainCode(static_cast<u32>(Opcode::MOV), static_cast<u32>(Modifier::I),
                                         static_cast<u32>(Mode::Direct), static_cast<u32>(Mode::Direct)) ^ kEmptyPlain;
    if (code == kMovDirect) {
        const u32 next = incMod(pc, m);
        core[addMod(pc, core[pc].b, m)] = core[addMod(pc, core[pc].a, m)];
        pushProcess<C>(q, next);
        return;
    }
    const u64 queued = dispatch[code](core, m, pc, ps);
    const u32 first = static_cast<u32>(queued), second = static_cast<u32>(queued >> 32);
    if (first != kNone) pushProcess<C>(q, first);
    if (second != kNone && processesOf(q) < q.limit) pushProcess<C>(q, second);
}

PSpaceView pspaceView(Simulator& sim, int warriorIndex) {
    return PSpaceView{sim.pspaceBanks.data() + static_cast<std::size_t>(sim.bankOf[warriorIndex]) * sim.pspaceSize,
                      &sim.resultCell[warriorIndex], sim.pspaceSize};
}

}  // namespace

u32 cellCode(const Instruction& instruction) {
    return plainCode(static_cast<u32>(instruction.opcode), static_cast<u32>(instruction.modifier),
                     static_cast<u32>(instruction.aMode), static_cast<u32>(instruction.bMode)) ^
           kEmptyPlain;
}

void initSimulator(Simulator& sim, const MatchParameters& params,
                   const std::vector<LoadedWarrior>& warriors) {
    sim.coreSize = static_cast<u32>(params.coreSize);
    sim.pspaceSize = static_cast<u32>(std::max(1, params.pspaceSize));
    sim.smallCells = params.coreSize <= kSmallCellCoreLimit;
    sim.core.assign(sim.smallCells ? 0 : sim.coreSize, Cell{});
    sim.smallCore.assign(sim.smallCells ? sim.coreSize : 0, SmallCell{});
    const std::size_t count = warriors.size();
    // A warrior gains at most one process per instruction it executes, so a
    // queue never holds more than cycles + 1 processes whatever the limit.
    const u32 limit = static_cast<u32>(
        std::max<long long>(1, std::min<long long>(params.maxProcesses, static_cast<long long>(params.cycles) + 1)));
    u32 ring = 1;
    while (ring < limit) ring <<= 1;
    sim.queueSlots.assign(sim.smallCells ? 0 : count * ring, 0);
    sim.smallQueueSlots.assign(sim.smallCells ? count * ring : 0, 0);
    sim.queues.assign(count, ProcessQueue{});
    for (std::size_t w = 0; w < count; ++w) {
        if (sim.smallCells) sim.queues[w].smallSlots = sim.smallQueueSlots.data() + w * ring;
        else sim.queues[w].slots = sim.queueSlots.data() + w * ring;
        sim.queues[w].mask = ring - 1;
        sim.queues[w].limit = limit;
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
    ProcessQueue& q = sim.queues[warriorIndex];
    q.head = 0;
    q.tail = 0;
    const u32 offset = static_cast<u32>(((warrior.startOffset % static_cast<int>(m)) + static_cast<int>(m)) %
                                        static_cast<int>(m));
    pushProcess(sim, q, addMod(address % m, offset, m));
}

void stepWarrior(Simulator& sim, int warriorIndex) {
    if (sim.smallCells)
        runProcess(dispatchTable<SmallCell>(), sim.smallCore.data(), sim.coreSize, sim.queues[warriorIndex],
                   pspaceView(sim, warriorIndex));
    else
        runProcess(dispatchTable<Cell>(), sim.core.data(), sim.coreSize, sim.queues[warriorIndex],
                   pspaceView(sim, warriorIndex));
}

namespace {

template <class C>
int runRound(Simulator& sim, C* const core, int first, u32 cycles) {
    const Handler<C>* const dispatch = dispatchTable<C>();
    const u32 m = sim.coreSize;
    const int second = 1 - first;
    // Local copies: the compiler keeps them in registers, as nothing in core can alias them.
    ProcessQueue q1 = sim.queues[first];
    ProcessQueue q2 = sim.queues[second];
    const PSpaceView p1 = pspaceView(sim, first);
    const PSpaceView p2 = pspaceView(sim, second);
    int winner = -1;
    for (u32 cycle = 0; cycle < cycles; ++cycle) {
        runProcess(dispatch, core, m, q1, p1);
        if (processesOf(q1) == 0) {
            winner = second;
            break;
        }
        runProcess(dispatch, core, m, q2, p2);
        if (processesOf(q2) == 0) {
            winner = first;
            break;
        }
    }
    sim.queues[first] = q1;
    sim.queues[second] = q2;
    return winner;
}

}  // namespace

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

u32 processCount(const Simulator& sim, int warriorIndex) { return processesOf(sim.queues[warriorIndex]); }

std::vector<u32> queueContents(const Simulator& sim, int warriorIndex) {
    const ProcessQueue& q = sim.queues[warriorIndex];
    std::vector<u32> out;
    for (u32 i = q.head; i != q.tail; ++i) out.push_back(sim.smallCells ? q.smallSlots[i & q.mask] : q.slots[i & q.mask]);
    return out;
}

}  // namespace mars
