// The worker pool. A run offers its batch at a free place; idle workers watch for offers and join
// one without taking a lock, so that the rounds of a short fight are shared out within a
// microsecond or so. Each batch shares a counter of task indices between its caller and the
// helpers that joined; whoever comes claims the next. Workers that saw no offer for a while sleep
// and are woken by the next offer.
#include "platform/worker_pool.h"

#include "platform/machine_load.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <exception>

namespace tessaro {

namespace {

// How long an idle worker watches for offers before it sleeps: longer than the gaps between the
// fights of a busy run, so a run fighting fight after fight never pays for a wake-up.
constexpr auto kWatchTime = std::chrono::milliseconds(2);


inline void relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
}

// Times this thread was taken off its core for another thread that wanted to run.
long preemptions() {
    struct rusage usage {};
    ::getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nivcsw;
}

// Watches the condition until it holds or the time has passed; true when it holds. Watching stops
// early once the thread has been taken off its core: the machine has more work than cores (another
// program, or a run of our own wider than the machine), and a watcher would only take a core from
// threads that have work.
template <typename Condition>
bool watch(Condition condition, std::chrono::steady_clock::duration time) {
    const auto until = std::chrono::steady_clock::now() + time;
    const long preemptedBefore = preemptions();
    for (int spins = 0;; ++spins) {
        if (condition()) return true;
        relax();
        if (spins % 64 == 63) {
            if (std::chrono::steady_clock::now() > until) return false;
            if (spins % 1024 == 1023 && preemptions() != preemptedBefore) return false;
        }
    }
}

}  // namespace

// The shared state of one run(); it lives on the caller's stack until every helper has left.
struct WorkerPool::Batch {
    std::size_t count = 0;
    std::size_t helpers = 0;  // the most helpers that may join
    const std::function<void(std::size_t)>* task = nullptr;
    alignas(64) std::atomic<std::size_t> next{0};
    alignas(64) std::atomic<std::size_t> joined{0};
    alignas(64) std::atomic<std::size_t> done{0};
    std::mutex lock;
    std::condition_variable finished;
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
    if (started_.load(std::memory_order_acquire) >= wanted) return;
    const std::lock_guard<std::mutex> guard(lock_);
    while (workers_.size() < wanted) {
        const std::size_t index = workers_.size();
        workers_.emplace_back([this, index] { workerLoop(index); });
    }
    started_.store(workers_.size(), std::memory_order_release);
}

// True when some batch is offered that may still want a helper.
bool WorkerPool::anyOffer() const {
    if (offers_.load() == 0) return false;
    for (const OfferPlace& place : places_)
        if (place.open.load(std::memory_order_relaxed)) return true;
    return false;
}

bool WorkerPool::visit(OfferPlace& place) {
    place.visitors.fetch_add(1);
    Batch* batch = place.batch.load();
    bool worked = false;
    if (batch && batch->workLeft()) {
        const std::size_t helper = batch->joined.fetch_add(1);
        if (helper + 1 >= batch->helpers) place.open.store(false, std::memory_order_relaxed);
        if (helper < batch->helpers) {
            batch->drain();
            worked = true;
        }
    }
    if (!worked) place.open.store(false, std::memory_order_relaxed);
    place.visitors.fetch_sub(1);
    return worked;
}

void WorkerPool::workerLoop(std::size_t index) {
    while (!stopping_.load()) {
        // Only as many workers watch as runs may use just now, and none while other programs keep
        // cores busy: a watcher would take a core from a thread with work, ours or theirs.
        const bool mayWatch =
            !yieldToOtherPrograms_ || (static_cast<int>(index) + 1 < coresLeftFree() && !othersKeepCoresBusy());
        if (mayWatch && watch([this] { return anyOffer() || stopping_.load(std::memory_order_relaxed); }, kWatchTime)) {
            bool worked = false;
            for (OfferPlace& place : places_)
                if (place.open.load(std::memory_order_relaxed)) worked = visit(place) || worked;
            if (!worked) relax();
            continue;
        }
        if (anyOffer()) {
            // A worker that may not watch still takes up work it is woken for.
            for (OfferPlace& place : places_)
                if (place.open.load(std::memory_order_relaxed)) visit(place);
        }
        // Asleep until an offer comes. The offer is made before the run reads sleepers_, and the
        // sleeper counts itself before it looks once more, so a wake-up cannot be missed.
        std::unique_lock<std::mutex> guard(lock_);
        sleepers_.fetch_add(1);
        wake_.wait(guard, [this] { return stopping_.load() || anyOffer(); });
        sleepers_.fetch_sub(1);
    }
}

void WorkerPool::run(std::size_t count, int width, const std::function<void(std::size_t)>& task) {
    // On a machine whose cores are taken by other programs, a helper would often lose its core in
    // the middle of a task and hold the whole run up: runs are only as wide as the cores left free.
    const int allowed = width <= 1 || !yieldToOtherPrograms_ ? width : std::min(width, coresLeftFree());
    const std::size_t helpers =
        allowed <= 1 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(allowed), count) - 1;
    OfferPlace* place = nullptr;
    if (helpers > 0) {
        for (OfferPlace& candidate : places_) {
            bool expected = false;
            if (!candidate.taken.load(std::memory_order_relaxed) && candidate.taken.compare_exchange_strong(expected, true)) {
                place = &candidate;
                break;
            }
        }
    }
    if (!place) {
        // Alone, with the same promise: every task runs, the first exception comes afterwards.
        std::exception_ptr error;
        for (std::size_t i = 0; i < count; ++i) {
            try {
                task(i);
            } catch (...) {
                if (!error) error = std::current_exception();
            }
        }
        if (error) std::rethrow_exception(error);
        return;
    }
    ensureWorkers(helpers);
    Batch batch;
    batch.count = count;
    batch.helpers = helpers;
    batch.task = &task;
    place->batch.store(&batch);
    place->open.store(true);
    offers_.fetch_add(1);
    if (const int sleeping = sleepers_.load(); sleeping > 0) {
        // Taking the lock orders this wake-up after a sleeper's last look at the offers.
        { const std::lock_guard<std::mutex> guard(lock_); }
        for (std::size_t woken = 0; woken < helpers && woken < static_cast<std::size_t>(sleeping); ++woken)
            wake_.notify_one();
    }
    batch.drain();
    // Every task is claimed by now: withdraw the offer, then wait for the tasks other threads
    // started and for every helper to have left the batch.
    place->open.store(false);
    place->batch.store(nullptr);
    offers_.fetch_sub(1);
    const auto finished = [&] {
        return batch.done.load(std::memory_order_acquire) == batch.count && place->visitors.load() == 0;
    };
    if (!watch(finished, kWatchTime)) {
        {
            std::unique_lock<std::mutex> guard(batch.lock);
            batch.finished.wait(guard, [&] { return batch.done.load() == batch.count; });
        }
        while (place->visitors.load() != 0) relax();
    }
    place->taken.store(false);
    if (batch.error) std::rethrow_exception(batch.error);
}

}  // namespace tessaro
