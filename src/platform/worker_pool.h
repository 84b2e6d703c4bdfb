// One pool of worker threads for the whole run: the round robin's fights, the rounds of one
// fight and the bench all run their independent tasks on it, nested or not.
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tessaro {

class WorkerPool {
public:
    // Workers are started on first need and kept until the pool is destroyed. A pool that yields
    // to other programs runs its work only as wide as the cores they leave free, and its idle
    // workers watch for work only while nothing else wants the cores; the results are the same.
    explicit WorkerPool(bool yieldToOtherPrograms = true) : yieldToOtherPrograms_(yieldToOtherPrograms) {}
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
    // Runs that can offer work at the same time; a run finding every place taken does its tasks
    // alone (the results are the same, only slower).
    static constexpr std::size_t kOfferPlaces = 64;

    struct Batch;

private:
    // A place where one run offers its batch. Workers announce themselves in `visitors` before
    // they read `batch`, so the run that withdraws its batch knows when nobody can still hold it.
    struct alignas(64) OfferPlace {
        std::atomic<Batch*> batch{nullptr};
        std::atomic<bool> open{false};   // the batch may still want a helper: read by the idle
        std::atomic<int> visitors{0};
        std::atomic<bool> taken{false};
    };

    void ensureWorkers(std::size_t wanted);
    void workerLoop(std::size_t index);
    // Joins the batch offered at a place, if any still wants a helper; true when it did work.
    bool visit(OfferPlace& place);
    bool anyOffer() const;

    std::array<OfferPlace, kOfferPlaces> places_;
    std::atomic<int> offers_{0};  // places holding a batch: idle workers watch this one word
    std::mutex lock_;             // guards workers_ and the sleep of idle workers
    std::condition_variable wake_;
    std::atomic<int> sleepers_{0};
    std::vector<std::thread> workers_;
    const bool yieldToOtherPrograms_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> started_{0};  // workers_.size(), readable without the lock
};

}  // namespace tessaro
