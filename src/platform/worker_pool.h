// One pool of worker threads for the whole run: the round robin's fights, the rounds of one
// fight and the bench all run their independent tasks on it, nested or not.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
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

    struct Batch;

private:
    void ensureWorkers(std::size_t wanted);
    void workerLoop();

    std::mutex lock_;
    std::condition_variable wake_;
    // One entry per helper wanted by a run that has not finished yet.
    std::deque<std::shared_ptr<Batch>> queue_;
    // queue_.size(), readable without the lock: an idle worker watches it for a short while before it
    // sleeps, so that the next run of a busy loop (fight after fight) needs no wake-up.
    std::atomic<std::size_t> queued_{0};
    // Workers asleep on wake_ (under lock_): a wake-up is only sent when one sleeps; a worker that
    // is still watching sees new work by itself.
    std::size_t sleepers_ = 0;
    std::vector<std::thread> workers_;
    bool stopping_ = false;
};

}  // namespace tessaro
