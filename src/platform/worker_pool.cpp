// The worker pool: a queue of helper jobs served by long-lived threads. Each run() shares a
// counter of task indices between its caller and the helpers it queued; whoever comes claims the next.
#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace tessaro {

namespace {

// The shared state of one run(): kept alive by the helpers that may start after it returned.
struct Batch {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* task = nullptr;
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::condition_variable finished;
    std::size_t done = 0;
    std::exception_ptr error;
};

// Claims and runs tasks until none is left unclaimed.
void drain(Batch& batch) {
    for (std::size_t i = batch.next++; i < batch.count; i = batch.next++) {
        std::exception_ptr error;
        try {
            (*batch.task)(i);
        } catch (...) {
            error = std::current_exception();
        }
        const std::lock_guard<std::mutex> guard(batch.lock);
        if (error && !batch.error) batch.error = error;
        if (++batch.done == batch.count) batch.finished.notify_all();
    }
}

}  // namespace

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard<std::mutex> guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::size_t WorkerPool::workerCount() {
    const std::lock_guard<std::mutex> guard(lock_);
    return workers_.size();
}

void WorkerPool::ensureWorkers(std::size_t wanted) {
    wanted = std::min(wanted, kMaxWorkers);
    while (workers_.size() < wanted) workers_.emplace_back([this] { workerLoop(); });
}

void WorkerPool::workerLoop() {
    std::unique_lock<std::mutex> guard(lock_);
    while (true) {
        wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left to do
        std::function<void()> job = std::move(queue_.front());
        queue_.pop_front();
        guard.unlock();
        job();
        guard.lock();
    }
}

void WorkerPool::run(std::size_t count, int width, const std::function<void(std::size_t)>& task) {
    const std::size_t helpers = width <= 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(width), count) - 1;
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->count = count;
    batch->task = &task;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        ensureWorkers(helpers);
        // A helper that starts after every task was claimed finds nothing and returns at once,
        // without touching the task (which may be gone by then).
        for (std::size_t h = 0; h < helpers; ++h) queue_.emplace_back([batch] { drain(*batch); });
    }
    if (helpers == 1) {
        wake_.notify_one();
    } else {
        wake_.notify_all();
    }
    drain(*batch);
    std::unique_lock<std::mutex> guard(batch->lock);
    batch->finished.wait(guard, [&] { return batch->done == batch->count; });
    if (batch->error) std::rethrow_exception(batch->error);
}

}  // namespace tessaro
