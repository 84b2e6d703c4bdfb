// The processes' MPI traffic. All of it runs on one message thread per process (MPI is joined with
// serialized threads: the main thread only joins, gathers the counts and leaves the world); the
// islands only queue messages, so none of them waits for another process.
//
// Every message is sent synchronously-nonblocking (complete once the receiver has taken it), and
// every process receives until process 0 tells it to finish. A message marked last leaves only
// after all earlier ones have been taken, and process 0 tells the processes to finish only once
// finishWhen holds (every island's last report is in), so no message is left in flight when MPI is left.
#include "islands/mpi_world.h"

#include <chrono>
#include <list>
#include <utility>

#include "islands/launcher.h"

#ifdef TESSARO_WITH_MPI
#include <mpi.h>
#endif

namespace tessaro {

namespace {

// The tag of process 0's word that the traffic is over.
constexpr int finishTag = 99;

// How often the message thread looks for traffic when idle.
constexpr auto idleWait = std::chrono::milliseconds(5);

}  // namespace

MpiWorld::MpiWorld(int rank, int size, int localSize, std::string machine)
    : rank_(rank), size_(size), localSize_(localSize), machine_(std::move(machine)) {}

std::unique_ptr<MpiWorld> MpiWorld::join(int* argc, char*** argv) {
#ifdef TESSARO_WITH_MPI
    if (!startedByMpiLauncher()) return nullptr;
    int provided = 0;
    if (MPI_Init_thread(argc, argv, MPI_THREAD_SERIALIZED, &provided) != MPI_SUCCESS) return nullptr;
    int rank = 0, size = 1;
    MPI_Comm_rank(MPI_COMM_WORLD, &rank);
    MPI_Comm_size(MPI_COMM_WORLD, &size);
    if (size < 2) {
        MPI_Finalize();
        return nullptr;
    }
    MPI_Comm local;
    int localSize = 1;
    if (MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, rank, MPI_INFO_NULL, &local) == MPI_SUCCESS) {
        MPI_Comm_size(local, &localSize);
        MPI_Comm_free(&local);
    }
    char name[MPI_MAX_PROCESSOR_NAME] = {};
    int length = 0;
    MPI_Get_processor_name(name, &length);
    return std::unique_ptr<MpiWorld>(new MpiWorld(rank, size, localSize, std::string(name, length)));
#else
    (void)argc;
    (void)argv;
    return nullptr;
#endif
}

MpiWorld::~MpiWorld() {
    close();
#ifdef TESSARO_WITH_MPI
    MPI_Finalize();
#endif
}

MpiWorld::Counts MpiWorld::gatherCounts(int own) {
    Counts counts;
    counts.perProcess.assign(static_cast<std::size_t>(size_), own);
    counts.onMachine = own;
#ifdef TESSARO_WITH_MPI
    MPI_Allgather(&own, 1, MPI_INT, counts.perProcess.data(), 1, MPI_INT, MPI_COMM_WORLD);
    MPI_Comm local;
    if (MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, rank_, MPI_INFO_NULL, &local) == MPI_SUCCESS) {
        MPI_Allreduce(&own, &counts.onMachine, 1, MPI_INT, MPI_SUM, local);
        MPI_Comm_free(&local);
    }
#endif
    return counts;
}

void MpiWorld::start(Receiver receive, std::function<bool()> finishWhen) {
    receive_ = std::move(receive);
    finishWhen_ = std::move(finishWhen);
    thread_ = std::thread([this] { threadMain(); });
}

void MpiWorld::post(int to, int tag, std::string bytes, bool last) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        outgoing_.push_back(Outgoing{to, tag, std::move(bytes), last});
    }
    wake_.notify_one();
}

void MpiWorld::close() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

#ifdef TESSARO_WITH_MPI

void MpiWorld::threadMain() {
    // The bytes of a send stay where they are until the send completes: a list never moves its
    // elements, not even when others are erased.
    struct InFlight {
        MPI_Request request = MPI_REQUEST_NULL;
        std::string bytes;
    };
    std::list<InFlight> inFlight;
    bool finishReceived = false;
    bool finishSent = false;

    while (true) {
        bool closing = false;
        {
            std::unique_lock<std::mutex> guard(lock_);
            const auto sendable = [&] {
                return !outgoing_.empty() && (!outgoing_.front().last || inFlight.empty());
            };
            if (!sendable() && !closing_) wake_.wait_for(guard, idleWait);
            closing = closing_;
        }
        while (true) {
            Outgoing message;
            {
                std::lock_guard<std::mutex> guard(lock_);
                if (outgoing_.empty() || (outgoing_.front().last && !inFlight.empty())) break;
                message = std::move(outgoing_.front());
                outgoing_.pop_front();
            }
            InFlight& sent = inFlight.emplace_back();
            sent.bytes = std::move(message.bytes);
            MPI_Issend(sent.bytes.data(), static_cast<int>(sent.bytes.size()), MPI_BYTE, message.to, message.tag,
                       MPI_COMM_WORLD, &sent.request);
        }

        // Arrivals.
        while (true) {
            int flag = 0;
            MPI_Status status;
            MPI_Iprobe(MPI_ANY_SOURCE, MPI_ANY_TAG, MPI_COMM_WORLD, &flag, &status);
            if (!flag) break;
            int count = 0;
            MPI_Get_count(&status, MPI_BYTE, &count);
            std::string bytes(static_cast<std::size_t>(count), '\0');
            MPI_Recv(bytes.data(), count, MPI_BYTE, status.MPI_SOURCE, status.MPI_TAG, MPI_COMM_WORLD,
                     MPI_STATUS_IGNORE);
            if (status.MPI_TAG == finishTag) {
                finishReceived = true;
            } else if (receive_) {
                receive_(status.MPI_SOURCE, status.MPI_TAG, std::move(bytes));
            }
        }

        // Sends the receivers have taken.
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            int done = 0;
            MPI_Test(&it->request, &done, MPI_STATUS_IGNORE);
            it = done ? inFlight.erase(it) : std::next(it);
        }

        bool queued = false;
        {
            std::lock_guard<std::mutex> guard(lock_);
            queued = !outgoing_.empty();
        }
        if (!closing || queued) continue;
        if (rank_ == 0) {
            if (finishWhen_ && !finishWhen_()) {
                std::this_thread::sleep_for(idleWait);
                continue;
            }
            if (!finishSent) {
                finishSent = true;
                for (int to = 1; to < size_; ++to) {
                    InFlight& sent = inFlight.emplace_back();
                    MPI_Issend(nullptr, 0, MPI_BYTE, to, finishTag, MPI_COMM_WORLD, &sent.request);
                }
            }
            if (inFlight.empty()) return;
        } else if (finishReceived && inFlight.empty()) {
            return;
        }
        // Closing: wait a moment for the last traffic instead of spinning.
        std::this_thread::sleep_for(idleWait);
    }
}

#else

void MpiWorld::threadMain() {}

#endif

}  // namespace tessaro
