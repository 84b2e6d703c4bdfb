// The simulator runs that failed: the first one of a hill cycle is printed at once with its command
// line, the others are counted and summed up in one line at the end of the hill cycle; and whether
// every run since the start has failed, which stops the run.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

namespace tessaro {

class Console;

class RunFailures {
public:
    // Failed runs in a row, none succeeded since the start, after which the run stops: a simulator
    // (or settings) with which no fight can ever be fought.
    static constexpr int everyRunFailedLimit = 100;

    // Where the lines go; nullptr (the start) keeps them silent, only counted.
    void setConsole(Console* console);

    // Notes a failed run. The first of a hill cycle prints
    // "Simulator run failed (what): command line". Safe to call from several threads.
    void record(const std::string& commandLine, const std::string& what);

    // Notes a run that succeeded: from then on failures never stop the run. Safe to call from
    // several threads, and cheap once a run has succeeded.
    void recordSuccess() {
        if (!anySucceeded_.load(std::memory_order_relaxed)) anySucceeded_.store(true, std::memory_order_relaxed);
    }

    // Failures noted since the last endHillCycle.
    int count() const;

    // True when everyRunFailedLimit runs or more have failed and none has succeeded since the start.
    bool everyRunFailed() const;

    // The line that says so: how many runs failed, the first one's reason and what to check.
    std::string everyRunFailedMessage() const;

    // Ends the hill cycle: prints "(N more simulator runs failed in this hill cycle)" when
    // there were failures after the first, and starts counting afresh.
    void endHillCycle();

private:
    mutable std::mutex lock_;
    Console* console_ = nullptr;
    int count_ = 0;
    // Failures since the start while none has succeeded, and the first one's reason.
    int failedSinceStart_ = 0;
    std::string firstReason_;
    std::atomic<bool> anySucceeded_{false};
};

}  // namespace tessaro
