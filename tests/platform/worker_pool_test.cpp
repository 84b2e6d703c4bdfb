// Tests of the worker pool: every task runs once, no more than the width at once, nested runs on a
// busy pool finish, and a task's exception reaches the caller after the others have run.
#include "platform/worker_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tessaro {
namespace {

TEST(WorkerPool, EveryTaskRunsOnceAndNeverMoreThanTheWidthAtOnce) {
    WorkerPool pool;
    for (const int width : {1, 3, 8}) {
        std::vector<std::atomic<int>> runs(200);
        std::atomic<int> running{0};
        std::atomic<int> most{0};
        pool.run(runs.size(), width, [&](std::size_t i) {
            const int now = ++running;
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            ++runs[i];
            --running;
        });
        for (std::size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].load(), 1) << "task " << i << " width " << width;
        EXPECT_LE(most.load(), width);
        if (width > 1) {
            EXPECT_GT(most.load(), 1) << "width " << width;  // the helpers did take part
        }
    }
    // One pool for all runs: its workers are started once, not per run.
    EXPECT_EQ(pool.workerCount(), 7u);
}

// Fights in parallel whose rounds are in parallel too, more of them than workers: every outer task
// waits for inner tasks while all workers are busy with outer ones, and the run still finishes.
TEST(WorkerPool, NestedRunsOnABusyPoolFinish) {
    WorkerPool pool;
    std::atomic<int> inner{0};
    pool.run(32, 4, [&](std::size_t) {
        pool.run(16, 4, [&](std::size_t) {
            pool.run(3, 4, [&](std::size_t) { ++inner; });
        });
    });
    EXPECT_EQ(inner.load(), 32 * 16 * 3);
}

// A run waits only for tasks another thread has already started: while every worker is held up in
// another run's tasks, a second run is worked through by its caller alone and returns.
TEST(WorkerPool, ARunDoesNotWaitForWorkersBusyElsewhere) {
    WorkerPool pool;
    std::atomic<bool> release{false};
    std::atomic<int> held{0};
    std::thread other([&] {
        pool.run(3, 3, [&](std::size_t) {
            ++held;
            while (!release.load()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        });
    });
    while (held.load() < 3) std::this_thread::sleep_for(std::chrono::microseconds(100));
    std::atomic<int> ran{0};
    pool.run(100, 3, [&](std::size_t) { ++ran; });
    EXPECT_EQ(ran.load(), 100);
    EXPECT_EQ(held.load(), 3);  // the other run's tasks are all still held
    release = true;
    other.join();
}

// Many runs at once from threads outside the pool, more than it has workers: every task of every
// run still runs exactly once.
TEST(WorkerPool, ManyRunsAtOnceAllFinish) {
    WorkerPool pool;
    constexpr std::size_t kCallers = 80;
    std::vector<std::vector<std::atomic<int>>> runs(kCallers);
    for (auto& run : runs) run = std::vector<std::atomic<int>>(40);
    std::atomic<int> started{0};
    std::vector<std::thread> callers;
    for (std::size_t c = 0; c < kCallers; ++c) {
        callers.emplace_back([&, c] {
            ++started;
            while (started.load() < static_cast<int>(kCallers)) std::this_thread::yield();
            pool.run(runs[c].size(), 4, [&](std::size_t i) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                ++runs[c][i];
            });
        });
    }
    for (std::thread& caller : callers) caller.join();
    for (std::size_t c = 0; c < kCallers; ++c)
        for (std::size_t i = 0; i < runs[c].size(); ++i) ASSERT_EQ(runs[c][i].load(), 1) << "run " << c << " task " << i;
}

// Alone (width 1) or shared out, the promise is the same.
TEST(WorkerPool, AnExceptionReachesTheCallerAfterEveryTaskRan) {
    WorkerPool pool;
    for (const int width : {1, 4}) {
        std::atomic<int> ran{0};
        EXPECT_THROW(pool.run(50, width,
                              [&](std::size_t i) {
                                  ++ran;
                                  if (i == 7) throw std::runtime_error("task 7");
                              }),
                     std::runtime_error);
        EXPECT_EQ(ran.load(), 50) << "width " << width;
    }
    // The pool still works afterwards.
    std::atomic<int> again{0};
    pool.run(10, 4, [&](std::size_t) { ++again; });
    EXPECT_EQ(again.load(), 10);
}

}  // namespace
}  // namespace tessaro
