// The worker pool: a queue of batches under one mutex. A run queues its batch, wakes as many idle
// workers as it may use and works through its own tasks; a woken worker joins the oldest batch
// that still wants a helper. Caller and helpers claim task indices from the batch's counter.
// Idle workers sleep at once, without watching for work first: whole nano runs on four cores
// were measured as fast as with a pool whose idle workers spun for 2 ms (within the noise of a
// shared machine), and a spinning worker takes a core from threads that have work.
#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <exception>

namespace tessaro {

// The shared state of one run(); it lives on the caller's stack until every helper has left.
struct WorkerPool::Batch {
    std::size_t count = 0;
    std::size_t helpers = 0;  // the most helpers that may join
    const std::function<void(std::size_t)>* task = nullptr;
    std::atomic<std::size_t> next{0};  // the next task index to claim
    // Guarded by the pool's lock:
    std::size_t joined = 0;            // helpers that joined so far
    std::size_t inside = 0;            // helpers working in the batch now
    std::condition_variable left;      // the last helper inside has left
    std::exception_ptr error;

    // Claims and runs tasks until none is left unclaimed; the first exception is kept.
    void drain(std::mutex& lock) {
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                (*task)(i);
            } catch (...) {
                const std::lock_guard<std::mutex> guard(lock);
                if (!error) error = std::current_exception();
            }
        }
    }
};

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

void WorkerPool::workerLoop() {
    std::unique_lock<std::mutex> guard(lock_);
    for (;;) {
        wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        Batch& batch = *queue_.front();
        if (batch.next.load() >= batch.count) {  // every task claimed: nothing to help with
            queue_.pop_front();
            continue;
        }
        ++batch.joined;
        ++batch.inside;
        if (batch.joined >= batch.helpers) queue_.pop_front();
        guard.unlock();
        batch.drain(lock_);
        guard.lock();
        // Still under the lock: the caller cannot see inside == 0 and leave before this returns.
        if (--batch.inside == 0) batch.left.notify_one();
    }
}

void WorkerPool::run(std::size_t count, int width, const std::function<void(std::size_t)>& task) {
    Batch batch;
    batch.count = count;
    batch.helpers = width <= 1 || count <= 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(width), count) - 1;
    batch.helpers = std::min(batch.helpers, kMaxWorkers);
    batch.task = &task;
    if (batch.helpers > 0) {
        {
            const std::lock_guard<std::mutex> guard(lock_);
            while (workers_.size() < batch.helpers) workers_.emplace_back([this] { workerLoop(); });
            queue_.push_back(&batch);
        }
        for (std::size_t i = 0; i < batch.helpers; ++i) wake_.notify_one();
    }
    batch.drain(lock_);
    if (batch.helpers > 0) {
        // Every task is claimed: no helper may join any more; wait for those still inside.
        std::unique_lock<std::mutex> guard(lock_);
        const auto queued = std::find(queue_.begin(), queue_.end(), &batch);
        if (queued != queue_.end()) queue_.erase(queued);
        batch.left.wait(guard, [&] { return batch.inside == 0; });
    }
    if (batch.error) std::rethrow_exception(batch.error);
}

}  // namespace tessaro
