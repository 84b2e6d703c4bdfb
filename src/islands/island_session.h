// One island per MPI process: the run's MPI world and a message thread that carries migrants,
// reports, console lines and the stop between the islands, so that no island ever waits for another.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "islands/island_messages.h"
#include "islands/overview_page.h"

namespace tessaro {

class IslandSession {
public:
    // Joins the MPI world when this process was started by an MPI launcher and the program was
    // built with MPI; nothing otherwise (a plain run, MPI untouched). When the launcher started a
    // single process, MPI is left again at once and nothing is returned either: one process is a
    // plain run.
    static std::unique_ptr<IslandSession> join(int* argc, char*** argv);

    // Ends the message thread when it still runs and leaves the MPI world.
    ~IslandSession();
    IslandSession(const IslandSession&) = delete;
    IslandSession& operator=(const IslandSession&) = delete;

    // This island's number, 1 to islands().
    int island() const { return rank_ + 1; }
    int islands() const { return size_; }
    // Islands of the run on this machine, this one included.
    int islandsOnMachine() const { return localSize_; }
    // The machine's name as MPI knows it.
    const std::string& machine() const { return machine_; }
    // Island 1 holds the keyboard, prints the other islands' lines and writes the overview.
    bool isFirst() const { return rank_ == 0; }

    // Starts the message thread. On island 1, print shows a line on the console (it is called from
    // the message thread) and overviewDir is where the overview is written; others pass nothing.
    void start(std::function<void(std::string_view)> print, std::string overviewDir);

    // A copy of the best warrior for the next island of the ring; never waits.
    void sendMigrant(const Migrant& migrant);
    // The migrant that arrived last and has not been taken yet (a newer one replaces it).
    std::optional<Migrant> takeMigrant();

    // The island's state for the overview; the last report of a stopping island has stopped set.
    void sendReport(const IslandReport& report);
    // A line for island 1's console: an error (shown there prefixed with this island) or a note
    // (shown as it is, such as the line of a migration).
    void sendError(std::string_view line);
    void sendNote(std::string_view line);

    // Asks every island to stop at its next safe point (the key q, or a stop signal here).
    void requestStop();
    // True once some island asked every island to stop.
    bool stopRequested() const { return stopRequested_.load(); }

    // Island 1: true once every island has sent its last report.
    bool allStopped() const;

    // Ends the traffic: island 1 tells every island to finish once all have stopped, the others
    // wait for that; every message sent has been received by then. Joins the message thread.
    void close();

private:
    IslandSession(int rank, int size, int localSize, std::string machine);

    struct Outgoing {
        int to = 0;
        int tag = 0;
        std::string bytes;
        bool last = false;  // the island's last report: sent once all its earlier messages are taken
    };

    void post(int to, int tag, std::string bytes, bool last = false);
    void threadMain();
    void receive(int from, int tag, std::string bytes);
    void takeReport(IslandReport report);
    void writeOverviewIfDue(bool now);

    const int rank_;
    const int size_;
    const int localSize_;
    const std::string machine_;

    std::function<void(std::string_view)> print_;
    std::string overviewDir_;

    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Outgoing> outgoing_;
    std::optional<Migrant> migrant_;
    bool closing_ = false;
    std::atomic<bool> stopRequested_{false};
    bool stopSent_ = false;

    // Island 1's view of the run, kept by the message thread.
    std::map<int, OverviewIsland> overview_;
    int stoppedIslands_ = 0;
    bool overviewDirty_ = false;
    std::int64_t overviewWrittenAt_ = 0;

    std::thread thread_;
};

}  // namespace tessaro
