// A fixed table of lock-free atomic slots: a signal handler may read it at any moment, so no
// lock and no allocation is involved. Zero marks a free slot.
#include "platform/child_groups.h"

#include <signal.h>

#include <atomic>

namespace tessaro {

namespace {

// More than the widest parallel batch of fights on any machine this runs on.
constexpr int kSlots = 1024;

// Process-wide by nature: the stop signal handler has no other way to find the children.
std::atomic<pid_t> childGroups[kSlots];

static_assert(std::atomic<pid_t>::is_always_lock_free, "the table is read inside a signal handler");

}  // namespace

bool registerChildGroup(pid_t group) {
    if (group <= 0) return false;
    for (std::atomic<pid_t>& slot : childGroups) {
        pid_t expected = 0;
        if (slot.compare_exchange_strong(expected, group)) return true;
    }
    return false;
}

void unregisterChildGroup(pid_t group) {
    if (group <= 0) return;
    for (std::atomic<pid_t>& slot : childGroups) {
        pid_t expected = group;
        if (slot.compare_exchange_strong(expected, 0)) return;
    }
}

void killChildGroups() {
    for (std::atomic<pid_t>& slot : childGroups) {
        const pid_t group = slot.load();
        if (group > 0) ::kill(-group, SIGKILL);
    }
}

}  // namespace tessaro
