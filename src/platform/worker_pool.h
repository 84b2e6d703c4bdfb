// One pool of worker threads for the whole run: the round robin's fights, the rounds of one
// fight and the bench all run their independent tasks on it, nested or not.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessaro {

class WorkerPool {
public:
    // Workers are started on first need and kept until the pool is destroyed.
    WorkerPool() = default;
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls task(0) ... task(count - 1), at most width of them at once (the calling thread is
    // one of them), and returns when every call has returned. A task may itself call run on the
    // same pool: the caller always works through its own tasks and only ever waits for tasks that
    // another thread has already started, so nesting never deadlocks, even with every worker busy.
    // The first exception a task throws is rethrown here after all tasks have finished.
    void run(std::size_t count, int width, const std::function<void(std::size_t)>& task);

    // Workers started so far (for tests).
    std::size_t workerCount();

    // The most workers a pool starts, whatever width is asked for.
    static constexpr std::size_t kMaxWorkers = 256;

private:
    struct Batch;

    void workerLoop();

    std::mutex lock_;                // guards everything below and the helper counts of every batch
    std::condition_variable wake_;   // idle workers sleep on it until a batch is queued
    std::deque<Batch*> queue_;       // batches that still want a helper, oldest first
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace tessaro
