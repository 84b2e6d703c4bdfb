// The islands' MPI traffic. All of it runs on one message thread per process (MPI is joined with
// serialized threads: the main thread only joins and leaves the world); the run's own thread
// only queues messages and takes what has arrived, so it never waits for another island.
//
// Every message is sent synchronously-nonblocking (complete once the receiver has taken it),
// and every process receives until island 1 tells it to finish. An island's last report leaves
// only after all its other messages have been taken, and island 1 tells the islands to finish
// only after every last report, so no message is left in flight when MPI is left.
#include "islands/island_session.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "islands/launcher.h"

#ifdef TESSARO_WITH_MPI
#include <mpi.h>
#endif

namespace tessaro {

namespace {

enum Tag : int {
    migrantTag = 11,
    reportTag = 12,
    errorTag = 13,
    noteTag = 14,
    stopTag = 15,
    finishTag = 16,
};

// How often the message thread looks for traffic when idle, and how often island 1 rewrites
// the overview at most.
constexpr auto idleWait = std::chrono::milliseconds(5);
constexpr std::int64_t overviewInterval = 2;

}  // namespace

IslandSession::IslandSession(int rank, int size, int localSize, std::string machine)
    : rank_(rank), size_(size), localSize_(localSize), machine_(std::move(machine)) {}

std::unique_ptr<IslandSession> IslandSession::join(int* argc, char*** argv) {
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
    return std::unique_ptr<IslandSession>(new IslandSession(rank, size, localSize, std::string(name, length)));
#else
    (void)argc;
    (void)argv;
    return nullptr;
#endif
}

IslandSession::~IslandSession() {
    close();
#ifdef TESSARO_WITH_MPI
    MPI_Finalize();
#endif
}

void IslandSession::start(std::function<void(std::string_view)> print, std::string overviewDir) {
    print_ = std::move(print);
    overviewDir_ = std::move(overviewDir);
    thread_ = std::thread([this] { threadMain(); });
}

void IslandSession::post(int to, int tag, std::string bytes, bool last) {
    {
        std::lock_guard<std::mutex> guard(lock_);
        outgoing_.push_back(Outgoing{to, tag, std::move(bytes), last});
    }
    wake_.notify_one();
}

void IslandSession::sendMigrant(const Migrant& migrant) { post((rank_ + 1) % size_, migrantTag, encodeMigrant(migrant)); }

std::optional<Migrant> IslandSession::takeMigrant() {
    std::lock_guard<std::mutex> guard(lock_);
    std::optional<Migrant> taken = std::move(migrant_);
    migrant_.reset();
    return taken;
}

void IslandSession::sendReport(const IslandReport& report) { post(0, reportTag, encodeReport(report), report.stopped); }

void IslandSession::sendError(std::string_view line) { post(0, errorTag, std::string(line)); }

void IslandSession::sendNote(std::string_view line) { post(0, noteTag, std::string(line)); }

void IslandSession::requestStop() {
    if (stopRequested_.exchange(true)) return;
    post(0, stopTag, {});
}

bool IslandSession::allStopped() const {
    std::lock_guard<std::mutex> guard(lock_);
    return stoppedIslands_ >= size_;
}

void IslandSession::close() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard<std::mutex> guard(lock_);
        closing_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

// Called on the message thread for every message, those of this island to itself included.
void IslandSession::receive(int from, int tag, std::string bytes) {
    switch (tag) {
        case migrantTag:
            if (std::optional<Migrant> migrant = decodeMigrant(bytes)) {
                std::lock_guard<std::mutex> guard(lock_);
                migrant_ = std::move(migrant);
            }
            break;
        case reportTag:
            if (std::optional<IslandReport> report = decodeReport(bytes)) takeReport(std::move(*report));
            break;
        case errorTag:
            if (print_) print_(from == 0 ? bytes : "Island " + std::to_string(from + 1) + ": " + bytes);
            break;
        case noteTag:
            if (print_) print_(bytes);
            break;
        case stopTag:
            stopRequested_.store(true);
            // Island 1 passes a stop on to every other island, once.
            if (rank_ == 0 && !stopSent_) {
                stopSent_ = true;
                for (int to = 1; to < size_; ++to) post(to, stopTag, {});
            }
            break;
        default:
            break;
    }
}

void IslandSession::takeReport(IslandReport report) {
    const bool stopped = report.stopped;
    {
        std::lock_guard<std::mutex> guard(lock_);
        OverviewIsland& island = overview_[report.island];
        const bool wasStopped = island.last.stopped;
        mergeReport(island, std::move(report));
        if (stopped && !wasStopped) ++stoppedIslands_;
        overviewDirty_ = true;
    }
    writeOverviewIfDue(stopped);
}

void IslandSession::writeOverviewIfDue(bool now) {
    if (overviewDir_.empty()) return;
    const std::int64_t clock = static_cast<std::int64_t>(std::time(nullptr));
    std::map<int, OverviewIsland> islands;
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (!overviewDirty_ || (!now && clock - overviewWrittenAt_ < overviewInterval)) return;
        overviewDirty_ = false;
        overviewWrittenAt_ = clock;
        islands = overview_;
    }
    writeOverview(overviewDir_, islands, machine_, size_);
}

#ifdef TESSARO_WITH_MPI

void IslandSession::threadMain() {
    struct InFlight {
        MPI_Request request;
        std::string bytes;
    };
    std::deque<InFlight> inFlight;
    bool finishReceived = false;
    bool finishSent = false;

    while (true) {
        bool closing = false;
        {
            std::unique_lock<std::mutex> guard(lock_);
            // A last report may leave only once every earlier message has been taken.
            const auto sendable = [&] {
                return !outgoing_.empty() && (!outgoing_.front().last || inFlight.empty());
            };
            if (!sendable() && !closing_) wake_.wait_for(guard, idleWait);
            closing = closing_;
        }
        // This island's own messages are handled here; the others are sent.
        while (true) {
            Outgoing message;
            {
                std::lock_guard<std::mutex> guard(lock_);
                if (outgoing_.empty() || (outgoing_.front().last && !inFlight.empty())) break;
                message = std::move(outgoing_.front());
                outgoing_.pop_front();
            }
            if (message.to == rank_) {
                receive(rank_, message.tag, std::move(message.bytes));
                continue;
            }
            inFlight.push_back(InFlight{MPI_REQUEST_NULL, std::move(message.bytes)});
            InFlight& sent = inFlight.back();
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
            } else {
                receive(status.MPI_SOURCE, status.MPI_TAG, std::move(bytes));
            }
        }

        // Sends the receivers have taken.
        for (auto it = inFlight.begin(); it != inFlight.end();) {
            int done = 0;
            MPI_Test(&it->request, &done, MPI_STATUS_IGNORE);
            it = done ? inFlight.erase(it) : std::next(it);
        }
        if (rank_ == 0) writeOverviewIfDue(false);

        bool queued = false;
        {
            std::lock_guard<std::mutex> guard(lock_);
            queued = !outgoing_.empty();
        }
        if (!closing || queued) continue;
        if (rank_ == 0) {
            if (!allStopped()) continue;
            if (!finishSent) {
                finishSent = true;
                writeOverviewIfDue(true);
                for (int to = 1; to < size_; ++to) {
                    inFlight.push_back(InFlight{MPI_REQUEST_NULL, std::string()});
                    MPI_Issend(nullptr, 0, MPI_BYTE, to, finishTag, MPI_COMM_WORLD, &inFlight.back().request);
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

void IslandSession::threadMain() {}

#endif

}  // namespace tessaro
