// The simulator runs that failed in the current hill cycle: the first one is printed at once with
// its command line, the others are counted and summed up in one line at the end of the hill cycle.
#pragma once

#include <mutex>
#include <string>

namespace tessaro {

class Console;

class RunFailures {
public:
    // Where the lines go; nullptr (the start) keeps them silent, only counted.
    void setConsole(Console* console);

    // Notes a failed run. The first of a hill cycle prints
    // "Simulator run failed (what): command line". Safe to call from several threads.
    void record(const std::string& commandLine, const std::string& what);

    // Failures noted since the last endHillCycle.
    int count() const;

    // Ends the hill cycle: prints "(N more simulator runs failed in this hill cycle)" when
    // there were failures after the first, and starts counting afresh.
    void endHillCycle();

private:
    mutable std::mutex lock_;
    Console* console_ = nullptr;
    int count_ = 0;
};

}  // namespace tessaro
