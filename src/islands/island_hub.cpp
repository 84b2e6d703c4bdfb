// Routing between the islands: a message for an island of this process is delivered at once under
// the hub's lock; one for another process is posted to the MPI world, whose message thread hands
// what arrives back to receive().
#include "islands/island_hub.h"

#include <cstdlib>
#include <ctime>
#include <utility>

namespace tessaro {

namespace {

// The receiving process switches on these numbers in receive(), so sender and receiver must agree
// on them; a tag not handled there is dropped.
enum Tag : int {
    migrantTag = 11,
    reportTag = 12,
    lineTag = 13,
    stopTag = 15,
};

// How often the overview is rewritten at most, in seconds.
constexpr std::int64_t overviewInterval = 2;

// A migrant crossing processes carries the number of the island it is for on a first line.
std::string addressedMigrant(int to, const Migrant& migrant) { return std::to_string(to) + "\n" + encodeMigrant(migrant); }

// Running sum from 1: counts {2, 3, 1} give {1, 3, 6, 7}, so process 1 holds islands 3 to 5 and
// the run has 7 - 1 = 6. The extra last entry lets localIslands() and processOf() read entry p + 1
// for the last process too.
std::vector<int> firstIslands(const std::vector<int>& perProcess) {
    std::vector<int> first{1};
    for (const int count : perProcess) first.push_back(first.back() + count);
    return first;
}

}  // namespace

// With world_ left null, processOf() yields 0 for every island, so all traffic stays in memory. A
// count below 1 becomes 1.
IslandHub::IslandHub(int count, std::string machine)
    : process_(0),
      firstOfProcess_{1, 1 + (count > 0 ? count : 1)},
      total_(count > 0 ? count : 1),
      onMachine_(total_),
      machine_(std::move(machine)),
      migrants_(static_cast<std::size_t>(total_)) {}

// The initializers build on each other: total_ and localIslands() read firstOfProcess_, which
// needs process_ for its index. Members are initialized in the header's order, so keep these
// declared in this sequence.
IslandHub::IslandHub(MpiWorld& world, const MpiWorld::Counts& counts)
    : world_(&world),
      process_(world.process()),
      firstOfProcess_(firstIslands(counts.perProcess)),
      total_(firstOfProcess_.back() - 1),
      onMachine_(counts.onMachine),
      machine_(world.machine()),
      migrants_(static_cast<std::size_t>(localIslands())) {}

void IslandHub::start(std::function<void(std::string_view)> print, std::string overviewDir, std::string templateDir) {
    print_ = std::move(print);
    overviewDir_ = std::move(overviewDir);
    templateDir_ = std::move(templateDir);
    if (world_ != nullptr) {
        // Started last, because receive() on the message thread uses print_ and the directories
        // set above without a lock.
        world_->start([this](int from, int tag, std::string bytes) { receive(from, tag, std::move(bytes)); },
                      [this] { return allStopped(); });
    }
}

// With {1, 3, 6, 7}, island 5 is not below 3 but is below 6, so it is in process 1. A process
// without islands is passed over, and a number past the end falls to the last process.
int IslandHub::processOf(int island) const {
    for (std::size_t p = 0; p + 1 < firstOfProcess_.size(); ++p) {
        if (island < firstOfProcess_[p + 1]) return static_cast<int>(p);
    }
    return static_cast<int>(firstOfProcess_.size()) - 2;
}

void IslandHub::sendMigrant(int to, const Migrant& migrant) {
    const int process = processOf(to);
    if (process == process_) {
        deliverMigrant(to, migrant);
    } else if (world_ != nullptr) {
        world_->post(process, migrantTag, addressedMigrant(to, migrant));
    }
}

void IslandHub::deliverMigrant(int island, Migrant migrant) {
    const int index = island - firstIsland();
    // A number outside this process is dropped. It may come from a message's text, where atoi
    // gives 0 if there are no digits.
    if (index < 0 || index >= localIslands()) return;
    std::lock_guard<std::mutex> guard(lock_);
    migrants_[static_cast<std::size_t>(index)] = std::move(migrant);
}

std::optional<Migrant> IslandHub::takeMigrant(int island) {
    const int index = island - firstIsland();
    if (index < 0 || index >= localIslands()) return std::nullopt;
    std::lock_guard<std::mutex> guard(lock_);
    std::optional<Migrant> taken = std::move(migrants_[static_cast<std::size_t>(index)]);
    // Moving out of an optional leaves it engaged, so without the reset the next call would return
    // an emptied migrant.
    migrants_[static_cast<std::size_t>(index)].reset();
    return taken;
}

void IslandHub::sendReport(const IslandReport& report) {
    if (holdsIslandOne()) {
        takeReport(report);
    } else if (world_ != nullptr) {
        world_->post(0, reportTag, encodeReport(report), report.stopped);
    }
}

void IslandHub::sendLine(std::string line) {
    if (holdsIslandOne()) {
        showLine(line);
    } else if (world_ != nullptr) {
        world_->post(0, lineTag, std::move(line));
    }
}

// Runs without the hub's lock, possibly on several threads at once, so print must do its own
// locking. Before start(), or with no print given, the line is dropped.
void IslandHub::showLine(std::string_view line) {
    if (print_) print_(line);
}

void IslandHub::requestStop() {
    // The exchange lets only the first request on this process go further.
    if (stopRequested_.exchange(true)) return;
    if (world_ == nullptr) return;
    if (process_ == 0) {
        stopHere();
    } else {
        world_->post(0, stopTag, {});
    }
}

// On process 0: a stop is passed on to every other process, once.
void IslandHub::stopHere() {
    // A stop from another process arrives through receive() without passing requestStop(), so the
    // flag is set here as well.
    stopRequested_.store(true);
    {
        std::lock_guard<std::mutex> guard(lock_);
        if (stopPassedOn_) return;
        stopPassedOn_ = true;
    }
    for (int to = 1; to < world_->processes(); ++to) world_->post(to, stopTag, {});
}

bool IslandHub::allStopped() const {
    std::lock_guard<std::mutex> guard(lock_);
    return stoppedIslands_ >= total_;
}

void IslandHub::close() {
    // The world closes first, so that reports taken until then are in the final overview.
    if (world_ != nullptr) world_->close();
    writeOverviewIfDue(true);
}

// Called on the message thread for every message from another process.
void IslandHub::receive(int fromProcess, int tag, std::string bytes) {
    (void)fromProcess;
    switch (tag) {
        case migrantTag: {
            const std::size_t newline = bytes.find('\n');
            if (newline == std::string::npos) break;
            const int to = std::atoi(bytes.substr(0, newline).c_str());
            if (std::optional<Migrant> migrant = decodeMigrant(std::string_view(bytes).substr(newline + 1))) {
                deliverMigrant(to, std::move(*migrant));
            }
            break;
        }
        case reportTag:
            if (std::optional<IslandReport> report = decodeReport(bytes)) takeReport(std::move(*report));
            break;
        case lineTag:
            showLine(bytes);
            break;
        case stopTag:
            if (process_ == 0) {
                stopHere();
            } else {
                // Only process 0 passes a stop on; the others just note it.
                stopRequested_.store(true);
            }
            break;
        default:
            break;
    }
}

void IslandHub::takeReport(IslandReport report) {
    const bool stopped = report.stopped;
    {
        std::lock_guard<std::mutex> guard(lock_);
        OverviewIsland& island = overview_[report.island];
        // Read before the merge changes the stored state, so that an island already marked stopped
        // is not counted again.
        const bool wasStopped = island.last.stopped;
        mergeReport(island, std::move(report));
        if (stopped && !wasStopped) ++stoppedIslands_;
        overviewDirty_ = true;
    }
    // Called after lock_ is released, because it takes that non-recursive mutex itself.
    writeOverviewIfDue(stopped);
}

void IslandHub::writeOverviewIfDue(bool now) {
    if (overviewDir_.empty()) return;
    // An island that reports while another writes goes on: the next report writes its state.
    std::unique_lock<std::mutex> writing(writing_, std::defer_lock);
    if (now) {
        // A forced write waits its turn instead of being skipped. Since the state is copied while
        // writing_ is held, an older copy cannot overwrite a newer page.
        writing.lock();
    } else if (!writing.try_lock()) {
        return;
    }
    const std::int64_t clock = static_cast<std::int64_t>(std::time(nullptr));
    std::map<int, OverviewIsland> islands;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // After a write at second 100, a report at 101 returns here with the dirty flag still set,
        // and one at 102 writes both changes.
        if (!overviewDirty_ || (!now && clock - overviewWrittenAt_ < overviewInterval)) return;
        overviewDirty_ = false;
        overviewWrittenAt_ = clock;
        // Copied so that islands can go on reporting while the files are written; a report
        // arriving meanwhile sets the dirty flag again.
        islands = overview_;
    }
    writeOverview(overviewDir_, islands, machine_, total_, templateDir_);
}

}  // namespace tessaro
