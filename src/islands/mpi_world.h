// The processes of a run started by an MPI launcher: the MPI world and one message thread that
// carries byte strings between the processes, so that no island ever waits for another process.
// Only what crosses a process goes through here; islands in one process talk in memory (island_hub.h).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tessaro {

class MpiWorld {
public:
    // What the message thread hands over: a message from process `from` with its tag.
    using Receiver = std::function<void(int from, int tag, std::string bytes)>;

    // Joins the MPI world when this process was started by an MPI launcher and the program was
    // built with MPI; nothing otherwise (MPI untouched). When the launcher started a single
    // process, MPI is left again at once and nothing is returned either: one process needs no MPI.
    static std::unique_ptr<MpiWorld> join(int* argc, char*** argv);

    // Ends the message thread when it still runs and leaves the MPI world.
    ~MpiWorld();
    MpiWorld(const MpiWorld&) = delete;
    MpiWorld& operator=(const MpiWorld&) = delete;

    int process() const { return rank_; }
    int processes() const { return size_; }
    // The machine's name as MPI knows it.
    const std::string& machine() const { return machine_; }
    // The processes of the run on this machine, this one included.
    int processesOnMachine() const { return localSize_; }

    // Collective, before start(): every process's count, in process order, and the sum of the
    // counts of the processes on this machine.
    struct Counts {
        std::vector<int> perProcess;
        int onMachine = 0;
    };
    Counts gatherCounts(int own);

    // Starts the message thread; receive is called on it for every message that arrives.
    // finishWhen is asked on process 0 once closing: true when every process may finish.
    void start(Receiver receive, std::function<bool()> finishWhen);

    // Queues a message for process `to` (never this one); never waits. A message marked last
    // leaves only once every message queued before it has been taken by its receiver.
    void post(int to, int tag, std::string bytes, bool last = false);

    // Ends the traffic: process 0 tells every process to finish once finishWhen holds, the others
    // wait for that; every message sent has been received by then. Joins the message thread.
    void close();

private:
    MpiWorld(int rank, int size, int localSize, std::string machine);

    struct Outgoing {
        int to = 0;
        int tag = 0;
        std::string bytes;
        bool last = false;
    };

    void threadMain();

    const int rank_;
    const int size_;
    const int localSize_;
    const std::string machine_;

    Receiver receive_;
    std::function<bool()> finishWhen_;

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Outgoing> outgoing_;
    bool closing_ = false;
    std::thread thread_;
};

}  // namespace tessaro
