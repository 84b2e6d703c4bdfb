// The failure lines of simulator runs: one line for the first failure of a hill cycle, one count
// line at its end, so a simulator that fails every time never floods the console; and the count
// of failures since the start while no run has succeeded.
#include "battle/run_failures.h"

#include "platform/console.h"

namespace tessaro {

void RunFailures::setConsole(Console* console) {
    const std::lock_guard<std::mutex> guard(lock_);
    console_ = console;
}

void RunFailures::record(const std::string& commandLine, const std::string& what) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (++failedSinceStart_ == 1) firstReason_ = what;
    if (++count_ == 1 && console_ != nullptr) {
        console_->writeLine("Simulator run failed (" + what + "): " + commandLine);
    }
}

bool RunFailures::everyRunFailed() const {
    if (anySucceeded_.load(std::memory_order_relaxed)) return false;
    const std::lock_guard<std::mutex> guard(lock_);
    return failedSinceStart_ >= everyRunFailedLimit;
}

std::string RunFailures::everyRunFailedMessage() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return "All " + std::to_string(failedSinceStart_) +
           " simulator runs since the start have failed, the first with: " + firstReason_ +
           "; the run stops (check the setting 'mars       :', the simulator settings and the hill's files)";
}

int RunFailures::count() const {
    const std::lock_guard<std::mutex> guard(lock_);
    return count_;
}

void RunFailures::endHillCycle() {
    const std::lock_guard<std::mutex> guard(lock_);
    if (count_ > 1 && console_ != nullptr) {
        const int more = count_ - 1;
        console_->writeLine("(" + std::to_string(more) + (more == 1 ? " more simulator run" : " more simulator runs") +
                            " failed in this hill cycle)");
    }
    count_ = 0;
}

}  // namespace tessaro
