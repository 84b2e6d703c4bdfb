// The real console: lines to standard output, keys from standard input.
// On a terminal keys are read without echo and without line buffering; a pipe's bytes are keys.
#pragma once

#include <optional>
#include <string_view>

#include "platform/console.h"

namespace tessaro {

// Reads keys from an input descriptor and writes lines to an output descriptor.
//
// When the input is a terminal, its mode is switched to no echo and no line buffering
// (signal keys such as Ctrl-C keep working) for the console's lifetime, and restored on
// every exit path: destruction, exit(), and fatal signals (hang-up, quit, abort, crash,
// broken pipe), which are then re-raised. A suspend (Ctrl-Z) restores the mode until the
// program continues. When the input is a pipe or a file, its bytes are the keys; at its
// end there are no more keys and waitKey returns at once.
//
// Installs the stop signals (signals.h): after SIGINT or SIGTERM, the next pollKey
// answers 'q' and waitKey no longer waits; a second one ends the run at once, the terminal mode
// restored first. Only one TerminalConsole should exist at a time.
class TerminalConsole : public Console {
public:
    explicit TerminalConsole(int inputDescriptor = 0, int outputDescriptor = 1);
    ~TerminalConsole() override;

    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    void writeLine(std::string_view text) override;
    std::optional<char> pollKey() override;
    void waitKey() override;

    // True when the input is a terminal whose mode this console changed.
    bool changedTerminalMode() const { return changedMode_; }

private:
    // Reads one byte when one is ready within timeoutMs (-1 waits; a stop signal ends the wait).
    std::optional<char> readKey(int timeoutMs);

    int input_;
    int output_;
    bool changedMode_ = false;
    bool inputEnded_ = false;
};

}  // namespace tessaro
