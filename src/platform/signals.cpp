// SIGINT/SIGTERM/SIGHUP handling: the first signal sets flags and writes one byte to a self-pipe;
// the second ends the process at once. Signal handlers can only reach process-wide state, so the
// flags live in this file alone.
#include "platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <mutex>

#include "platform/child_groups.h"

namespace tessaro {

namespace {

// Process-wide by nature: a signal handler has no other way to report.
volatile std::sig_atomic_t pendingStop = 0;
volatile std::sig_atomic_t anyStop = 0;
// The first stop signal's number.
volatile std::sig_atomic_t firstStopSignal = 0;
int wakePipe[2] = {-1, -1};
std::once_flag installed;
std::atomic<void (*)()> immediateExitHook{nullptr};

// Ends the run now: the simulators first, then the hook, then this signal's default action.
void endAtOnce(int signal) {
    killChildGroups();
    if (void (*hook)() = immediateExitHook.load()) hook();
    ::signal(signal, SIG_DFL);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signal);
    ::raise(signal);
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    ::_exit(128 + signal);  // reached only if the default action did not end the process
}

extern "C" void onStopSignal(int signal) {
    // A closed terminal often sends its hang-up twice (the kernel and the shell); that counts as one.
    if (anyStop != 0 && !(signal == SIGHUP && firstStopSignal == SIGHUP)) endAtOnce(signal);
    if (anyStop == 0) firstStopSignal = signal;
    pendingStop = 1;
    anyStop = 1;
    if (wakePipe[1] >= 0) {
        const char byte = 's';
        [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);
    }
}

}  // namespace

void installStopSignals() {
    std::call_once(installed, [] {
        if (::pipe(wakePipe) == 0) {
            for (int fd : wakePipe) {
                ::fcntl(fd, F_SETFD, FD_CLOEXEC);
                ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            }
        } else {
            wakePipe[0] = wakePipe[1] = -1;
        }
        struct sigaction action {};
        action.sa_handler = onStopSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;  // no SA_RESTART: a blocking wait returns with EINTR
        ::sigaction(SIGINT, &action, nullptr);
        ::sigaction(SIGTERM, &action, nullptr);
        // A closed terminal stops the run at its next stop point too, so an admission in
        // progress still ends with a consistent hill; a hang-up ignored on purpose (nohup)
        // stays ignored.
        struct sigaction previous {};
        ::sigaction(SIGHUP, nullptr, &previous);
        if (previous.sa_handler != SIG_IGN) {
            ::sigaction(SIGHUP, &action, nullptr);
        }
        // A console output that is a closed pipe only loses lines; the write reports the
        // error and the run goes on to its next stop point.
        ::signal(SIGPIPE, SIG_IGN);
    });
}

void setImmediateExitHook(void (*hook)()) { immediateExitHook.store(hook); }

bool takeStopRequest() {
    if (pendingStop == 0) {
        return false;
    }
    pendingStop = 0;
    return true;
}

bool stopSignalReceived() {
    return anyStop != 0;
}

int stopSignalWakeDescriptor() {
    return wakePipe[0];
}

}  // namespace tessaro
