// Terminal and pipe console: raw-ish terminal mode with guaranteed restore, key polling via poll(2).
// The saved terminal mode is process-wide so that exit handlers and signal handlers can restore it.
#include "platform/terminal_console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>

#include "platform/signals.h"

namespace tessaro {

namespace {

// Process-wide by nature: restoring the terminal from atexit and signal handlers needs it.
struct SavedTerminal {
    // Tells the handlers that the other fields are filled in and the mode needs care; at 0,
    // restoreTerminal does nothing and onContinue leaves the mode alone.
    volatile std::sig_atomic_t active = 0;
    int descriptor = -1;
    termios original{};
    termios keyMode{};
};
SavedTerminal savedTerminal;
std::once_flag restoreHandlersInstalled;

// SIGHUP and SIGPIPE are not among them: they stop the run at its next stop point or are ignored.
const int fatalSignals[] = {SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// Shared by destructor, atexit, signal handlers and the immediate-exit hook, so it may only make
// async-signal-safe calls. It leaves active set, which lets onContinue switch back to key mode
// after a suspend.
void restoreTerminal() {
    if (savedTerminal.active) {
        ::tcsetattr(savedTerminal.descriptor, TCSANOW, &savedTerminal.original);
    }
}

extern "C" void restoreAtExit() { restoreTerminal(); }

extern "C" void onFatalSignal(int signal) {
    restoreTerminal();
    savedTerminal.active = 0;
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

extern "C" void onContinue(int);

// The default action must be back in place for the raised SIGTSTP to stop the process. That
// removes this handler, so onContinue installs it again; otherwise a second Ctrl-Z would leave the
// shell without echo.
extern "C" void onSuspend(int) {
    const int savedErrno = errno;
    restoreTerminal();
    ::signal(SIGTSTP, SIG_DFL);
    ::raise(SIGTSTP);  // stops here until SIGCONT
    // The interrupted code may be about to test errno after poll, read or write.
    errno = savedErrno;
}

extern "C" void onContinue(int) {
    const int savedErrno = errno;
    struct sigaction action {};
    action.sa_handler = onSuspend;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTSTP, &action, nullptr);
    if (savedTerminal.active) {
        ::tcsetattr(savedTerminal.descriptor, TCSANOW, &savedTerminal.keyMode);
    }
    errno = savedErrno;
}

void installRestoreHandlers() {
    std::call_once(restoreHandlersInstalled, [] {
        std::atexit(restoreAtExit);
        struct sigaction action {};
        sigemptyset(&action.sa_mask);
        action.sa_flags = 0;
        action.sa_handler = onFatalSignal;
        for (int signal : fatalSignals) {
            struct sigaction previous {};
            ::sigaction(signal, nullptr, &previous);
            if (previous.sa_handler != SIG_IGN) {  // keep an ignored signal ignored
                ::sigaction(signal, &action, nullptr);
            }
        }
        action.sa_handler = onSuspend;
        ::sigaction(SIGTSTP, &action, nullptr);
        action.sa_handler = onContinue;
        ::sigaction(SIGCONT, &action, nullptr);
    });
}

}  // namespace

TerminalConsole::TerminalConsole(int inputDescriptor, int outputDescriptor)
    : input_(inputDescriptor), output_(outputDescriptor) {
    // Comes before the mode change so that the wake descriptor exists by the time waitKey needs
    // it.
    installStopSignals();
    termios original{};
    if (::isatty(input_) && ::tcgetattr(input_, &original) == 0) {
        installRestoreHandlers();
        termios keyMode = original;
        // ISIG stays set, which is why Ctrl-C and Ctrl-Z still arrive as signals and not as bytes.
        keyMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        keyMode.c_cc[VMIN] = 1;
        keyMode.c_cc[VTIME] = 0;
        savedTerminal.descriptor = input_;
        savedTerminal.original = original;
        savedTerminal.keyMode = keyMode;
        // Set after the fields it vouches for and before the mode changes, so a signal landing in
        // between still restores the terminal.
        savedTerminal.active = 1;
        if (::tcsetattr(input_, TCSANOW, &keyMode) == 0) {
            changedMode_ = true;
            setImmediateExitHook(restoreTerminal);
        } else {
            savedTerminal.active = 0;
        }
    }
}

TerminalConsole::~TerminalConsole() {
    if (changedMode_) {
        setImmediateExitHook(nullptr);
        restoreTerminal();
        savedTerminal.active = 0;
    }
}

void TerminalConsole::writeLine(std::string_view text) {
    std::string line(text);
    line += '\n';
    // Counts bytes already written: if a 10-byte line gets 4 out, the next write offers the 6 from
    // offset 4.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(output_, line.data() + done, line.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;  // a closed console loses the line; the run goes on
        }
        done += static_cast<std::size_t>(n);
    }
}

// Gives no value on timeout, stop signal or end of input; only the last sets inputEnded_, after
// which the descriptor is never touched again.
std::optional<char> TerminalConsole::readKey(int timeoutMs) {
    if (inputEnded_) {
        return std::nullopt;
    }
    for (;;) {
        pollfd fds[2] = {{input_, POLLIN, 0}, {stopSignalWakeDescriptor(), POLLIN, 0}};
        // Only an endless wait watches the wake pipe. Its byte is not drained here, so it stays
        // readable and would otherwise hide keys from every later pollKey.
        const nfds_t count = timeoutMs < 0 && fds[1].fd >= 0 ? 2 : 1;
        if (timeoutMs < 0 && stopSignalReceived()) {
            return std::nullopt;
        }
        const int ready = ::poll(fds, count, timeoutMs);
        if (ready < 0) {
            if (errno == EINTR) {
                // Other signals, such as SIGCONT after a suspend, just resume the wait.
                if (timeoutMs < 0 && stopSignalReceived()) {
                    return std::nullopt;
                }
                continue;
            }
            inputEnded_ = true;
            return std::nullopt;
        }
        if (ready == 0) {
            return std::nullopt;
        }
        if (count == 2 && (fds[1].revents & POLLIN)) {
            return std::nullopt;
        }
        // A hang-up still goes through read, since a closed pipe can hold unread keys; input ends
        // once read returns 0.
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
            char key = 0;
            const ssize_t n = ::read(input_, &key, 1);
            if (n == 1) {
                return key;
            }
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
                if (timeoutMs < 0) {
                    continue;
                }
                return std::nullopt;
            }
            inputEnded_ = true;  // end of input, or an input that cannot be read
            return std::nullopt;
        }
    }
}

// A stop request goes ahead of waiting keys and is consumed, so the next call reads input again.
std::optional<char> TerminalConsole::pollKey() {
    if (takeStopRequest()) {
        return 'q';
    }
    return readKey(0);
}

// The key is dropped. A stop that ends the wait stays pending for pollKey to report as 'q'.
void TerminalConsole::waitKey() {
    readKey(-1);
}

}  // namespace tessaro
