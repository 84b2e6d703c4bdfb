// The failure lines of simulator runs: one line for the first failure of a hill cycle, one count
// line at its end, so a simulator that fails every time never floods the console.
#include "battle/run_failures.h"

#include "platform/console.h"

namespace tessaro {

void RunFailures::setConsole(Console* console) {
    const std::lock_guard<std::mutex> guard(lock_);
    console_ = console;
}

void RunFailures::record(const std::string& commandLine, const std::string& what) {
    const std::lock_guard<std::mutex> guard(lock_);
    if (++count_ == 1 && console_ != nullptr) {
        console_->writeLine("Simulator run failed (" + what + "): " + commandLine);
    }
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
