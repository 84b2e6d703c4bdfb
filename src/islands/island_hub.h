// The islands of this process and the traffic between all islands of the run: migrants, reports,
// console lines and the stop. Between islands of one process everything passes in memory, at
// once, under a lock; only what crosses to another process goes through MPI (mpi_world.h).
// The process of island 1 keeps the run's overview from the reports and writes it.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "islands/island_messages.h"
#include "islands/mpi_world.h"
#include "islands/overview_page.h"

namespace tessaro {

class IslandHub {
public:
    // A run of `count` islands, all in this process (count at least 1), on the machine named.
    IslandHub(int count, std::string machine);
    // This process's islands of a run over MPI: counts.perProcess[p] islands in process p, numbered
    // in process order from 1. The world carries what crosses a process.
    IslandHub(MpiWorld& world, const MpiWorld::Counts& counts);

    IslandHub(const IslandHub&) = delete;
    IslandHub& operator=(const IslandHub&) = delete;

    // Islands of the whole run, and this process's: firstIsland() to firstIsland() + localIslands() - 1.
    int islands() const { return total_; }
    int firstIsland() const { return firstOfProcess_[static_cast<std::size_t>(process_)]; }
    int localIslands() const { return firstOfProcess_[static_cast<std::size_t>(process_) + 1] - firstIsland(); }
    // Islands of the run on this machine, this process's included.
    int islandsOnMachine() const { return onMachine_; }
    const std::string& machine() const { return machine_; }
    // True on the process of island 1, which holds the console and writes the overview.
    bool holdsIslandOne() const { return process_ == 0; }

    // Starts the traffic. On the process of island 1, print shows a line on the console (called
    // from any island's thread and from the message thread) and overviewDir is where the overview
    // is written, with the page style of templateDir's files/; other processes pass nothing.
    void start(std::function<void(std::string_view)> print, std::string overviewDir, std::string templateDir);

    // A copy of a best warrior for island `to`; never waits. A newer migrant replaces one not yet taken.
    void sendMigrant(int to, const Migrant& migrant);
    // The migrant that arrived last for island `island` (of this process) and has not been taken yet.
    std::optional<Migrant> takeMigrant(int island);

    // An island's state for the overview; the last report of a stopping island has stopped set.
    void sendReport(const IslandReport& report);
    // A line for island 1's console, shown as it is.
    void sendLine(std::string line);

    // Asks every island of the run to stop at its next safe point.
    void requestStop();
    bool stopRequested() const { return stopRequested_.load(); }

    // On the process of island 1: true once every island has sent its last report.
    bool allStopped() const;

    // Ends the traffic with the other processes once every island has stopped (nothing to do
    // for a run in one process).
    void close();

private:
    int processOf(int island) const;
    void receive(int fromProcess, int tag, std::string bytes);
    void deliverMigrant(int island, Migrant migrant);
    void showLine(std::string_view line);
    void stopHere();
    void takeReport(IslandReport report);
    void writeOverviewIfDue(bool now);

    MpiWorld* world_ = nullptr;
    const int process_;
    // The number of the first island of every process, and one past the last island at the end.
    std::vector<int> firstOfProcess_;
    const int total_;
    const int onMachine_;
    const std::string machine_;

    std::function<void(std::string_view)> print_;
    std::string overviewDir_;
    std::string templateDir_;

    mutable std::mutex lock_;
    // The migrant waiting for each island of this process, by its index in the process.
    std::vector<std::optional<Migrant>> migrants_;
    std::atomic<bool> stopRequested_{false};
    bool stopPassedOn_ = false;

    // The overview of every island, kept on the process of island 1.
    std::map<int, OverviewIsland> overview_;
    int stoppedIslands_ = 0;
    bool overviewDirty_ = false;
    std::int64_t overviewWrittenAt_ = 0;
    // One overview is written at a time; islands and the message thread may all report at once.
    std::mutex writing_;
};

}  // namespace tessaro
