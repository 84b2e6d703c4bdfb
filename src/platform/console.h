// The console the evolver talks through: write a line, poll a key without waiting, wait for a key.
// TerminalConsole is the real one; ScriptedConsole (scripted_console.h) serves tests.
#pragma once

#include <optional>
#include <string_view>

namespace tessaro {

class Console {
public:
    virtual ~Console() = default;

    // Writes one line of text followed by a line end.
    virtual void writeLine(std::string_view text) = 0;

    // Writes a line that reports a failure (a configuration error, a file that cannot be written,
    // a stop because of failing runs). A console that shows other lines elsewhere, or not at all,
    // still makes these seen; by default it is an ordinary line.
    virtual void writeError(std::string_view text) { writeLine(text); }

    // Takes at most one pending key press without waiting; nothing when no key is pending.
    // After a stop signal (SIGINT or SIGTERM) the next poll answers 'q'.
    virtual std::optional<char> pollKey() = 0;

    // Waits for one key press and consumes it. Returns without a key at the end of the
    // input (so a run fed from a script never hangs) and once a stop signal has arrived.
    virtual void waitKey() = 0;
};

}  // namespace tessaro
