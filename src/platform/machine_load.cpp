// The cores left free: the system's count of runnable threads (/proc/loadavg) less this program's
// own runnable threads (/proc/self/task/*/stat), taken from the usable cores. Our own threads do
// not count, so a pool whose idle workers watch for work does not mistake them for other work.
#include "platform/machine_load.h"

#include <dirent.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <mutex>
#include <string>

#include "platform/cores.h"

namespace tessaro {

namespace {

constexpr auto kReadEvery = std::chrono::milliseconds(50);

// The fourth field of /proc/loadavg, "running/total": the threads running or waiting for a core.
int runnableEverywhere() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen, counts;
    if (!(in >> one >> five >> fifteen >> counts)) return -1;
    try {
        return std::stoi(counts.substr(0, counts.find('/')));
    } catch (...) {
        return -1;
    }
}

// This program's threads whose state is R (running or waiting for a core).
int runnableOwn() {
    DIR* dir = ::opendir("/proc/self/task");
    if (!dir) return -1;
    int count = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.') continue;
        std::ifstream stat(std::string("/proc/self/task/") + entry->d_name + "/stat");
        std::string text;
        std::getline(stat, text);
        // The state follows the name, which is in parentheses and may hold anything.
        const std::size_t close = text.rfind(')');
        if (close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'R') ++count;
    }
    ::closedir(dir);
    return count;
}

struct LoadReadings {
    std::mutex lock;  // held by the thread taking a reading
    std::atomic<bool> busy{false};
    long long calmSince = 0;     // nanoseconds; 0 while other work is seen
    long long calmNeeded = 0;    // how long the machine must look calm before busy ends
    int othersSeen = 0;          // readings in a row that saw other work
    std::uint64_t jitter = 0x9e3779b97f4a7c15ULL;
    std::atomic<long long> readAt{0};  // steady clock, nanoseconds; 0 before the first reading
    std::atomic<int> free{0};
};

long long nanosecondsNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

int coresLeftFree(int usable, int runnableEverywhere, int runnableOwn) {
    const int others = runnableEverywhere - runnableOwn;
    const int left = usable - (others > 0 ? others : 0);
    return left > 1 ? left : 1;
}

namespace {

LoadReadings& loadReadings() {
    static LoadReadings readings;
    return readings;
}

}  // namespace

int coresLeftFree() {
    LoadReadings& readings = loadReadings();
    static const int usable = usableCores();
    const long long now = nanosecondsNow();
    const int known = readings.free.load(std::memory_order_relaxed);
    const long long readAt = readings.readAt.load(std::memory_order_relaxed);
    if (readAt != 0 && now - readAt < std::chrono::nanoseconds(kReadEvery).count()) return known;
    std::unique_lock<std::mutex> guard(readings.lock, std::try_to_lock);
    // Another thread is reading: the last answer, or all usable cores before the first one.
    if (!guard.owns_lock()) return known > 0 ? known : usable;
    readings.readAt.store(now, std::memory_order_relaxed);
    // Our own threads start and stop watching all the time: counted before and after the
    // system's count, the larger count stands, so that they are never taken for other work.
    const int ownBefore = runnableOwn();
    const int everywhere = runnableEverywhere();
    const int own = std::max(ownBefore, runnableOwn());
    const int free = everywhere < 0 || own < 0 ? usable : coresLeftFree(usable, everywhere, own);
    // Half way from the last answer to the new reading: two runs on one machine, each reading the
    // other's threads as load, settle on sharing the cores instead of both leaving them free and
    // then both taking them all.
    const int last = known > 0 ? known : usable;
    const int answer = std::max(1, (last + free + 1) / 2);
    readings.free.store(answer, std::memory_order_relaxed);

    // Busy as soon as other work takes a fifth of the cores (one of a small machine's); calm
    // again only after it has looked calm for a while, the while drawn anew each time, so that
    // two runs on one machine do not both take every core at the same moment again and again.
    const bool othersNow = usable - answer >= std::max(1, usable / 5);
    readings.othersSeen = othersNow ? readings.othersSeen + 1 : 0;
    if (readings.othersSeen >= 2) {  // two readings in a row
        readings.busy.store(true, std::memory_order_relaxed);
        readings.calmSince = 0;
    } else if (!othersNow && readings.busy.load(std::memory_order_relaxed)) {
        if (readings.calmSince == 0) {
            readings.calmSince = now;
            readings.jitter = readings.jitter * 6364136223846793005ULL + 1442695040888963407ULL;
            readings.calmNeeded = 500'000'000LL + static_cast<long long>((readings.jitter >> 33) % 1'500'000'000ULL);
        } else if (now - readings.calmSince >= readings.calmNeeded) {
            readings.busy.store(false, std::memory_order_relaxed);
            readings.calmSince = 0;
        }
    }
    return answer;
}

bool othersKeepCoresBusy() {
    coresLeftFree();  // reads the machine again when the last reading is old
    return loadReadings().busy.load(std::memory_order_relaxed);
}

}  // namespace tessaro
