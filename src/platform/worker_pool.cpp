// The worker pool: a queue of helper places of unfinished runs, served by long-lived threads. Each
// run() shares a counter of task indices between its caller and its helpers; whoever comes claims the
// next. Helpers are woken one at a time, each waking the next while work is left, so that a run that
// is over before a second thread could start costs one wake-up, not one per worker.
#include "platform/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <exception>

namespace tessaro {

namespace {

// How long an idle thread watches for work before it sleeps: about the gap between two fights of
// a busy run, far below a time anyone would notice as a busy processor.
constexpr auto kWatchTime = std::chrono::microseconds(20);

inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Watches the condition until it holds or kWatchTime has passed; true when it holds.
template <typename Condition>
bool watch(Condition condition) {
    const auto until = std::chrono::steady_clock::now() + kWatchTime;
    for (int spins = 0;; ++spins) {
        if (condition()) return true;
        relax();
        if (spins % 64 == 63 && std::chrono::steady_clock::now() > until) return false;
    }
}

}  // namespace

// The shared state of one run(); a helper holds it only while the run has not returned.
struct WorkerPool::Batch {
    std::size_t count = 0;
    const std::function<void(std::size_t)>* task = nullptr;
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::condition_variable finished;
    std::atomic<std::size_t> done{0};
    std::exception_ptr error;

    bool workLeft() const { return next.load(std::memory_order_relaxed) < count; }

    // Claims and runs tasks until none is left unclaimed.
    void drain() {
        for (std::size_t i = next++; i < count; i = next++) {
            std::exception_ptr failure;
            try {
                (*task)(i);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                const std::lock_guard<std::mutex> guard(lock);
                if (!error) error = failure;
            }
            if (done.fetch_add(1) + 1 == count) {
                const std::lock_guard<std::mutex> guard(lock);
                finished.notify_all();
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

void WorkerPool::ensureWorkers(std::size_t wanted) {
    wanted = std::min(wanted, kMaxWorkers);
    while (workers_.size() < wanted) workers_.emplace_back([this] { workerLoop(); });
}

void WorkerPool::workerLoop() {
    std::unique_lock<std::mutex> guard(lock_);
    while (true) {
        if (queue_.empty() && !stopping_) {
            guard.unlock();
            watch([this] { return queued_.load(std::memory_order_acquire) > 0; });
            guard.lock();
        }
        ++sleepers_;
        wake_.wait(guard, [this] { return stopping_ || !queue_.empty(); });
        --sleepers_;
        if (queue_.empty()) return;  // stopping, and nothing left to do
        const std::shared_ptr<Batch> batch = std::move(queue_.front());
        queue_.pop_front();
        queued_.store(queue_.size(), std::memory_order_release);
        const bool wakeNext = sleepers_ > 0 && !queue_.empty() && batch->workLeft();
        guard.unlock();
        if (wakeNext) wake_.notify_one();
        batch->drain();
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
    bool wakeOne = false;
    batch->count = count;
    batch->task = &task;
    {
        const std::lock_guard<std::mutex> guard(lock_);
        ensureWorkers(helpers);
        for (std::size_t h = 0; h < helpers; ++h) queue_.push_back(batch);
        queued_.store(queue_.size(), std::memory_order_release);
        wakeOne = sleepers_ > 0;
    }
    if (wakeOne) wake_.notify_one();
    batch->drain();
    // Helper places nobody has taken up are withdrawn; every task is claimed by now, so only tasks
    // already running on other threads are waited for.
    {
        const std::lock_guard<std::mutex> guard(lock_);
        queue_.erase(std::remove(queue_.begin(), queue_.end(), batch), queue_.end());
        queued_.store(queue_.size(), std::memory_order_release);
    }
    if (!watch([&] { return batch->done.load(std::memory_order_acquire) == batch->count; })) {
        std::unique_lock<std::mutex> guard(batch->lock);
        batch->finished.wait(guard, [&] { return batch->done.load() == batch->count; });
    }
    if (batch->error) std::rethrow_exception(batch->error);
}

}  // namespace tessaro
