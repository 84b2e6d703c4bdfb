// The console of an island. Island 1's shows its own lines and the other islands' errors and
// notes, and reads the keyboard; another island's shows nothing and sends its errors to island 1.
// The first island of each process reads that process's keys and stop signals: q or a signal
// there asks every island to stop, and on every island a stop asked elsewhere reads as q.
#pragma once

#include <mutex>
#include <optional>
#include <string_view>

#include "platform/console.h"

namespace tessaro {

class IslandSession;

class IslandConsole : public Console {
public:
    // inner is the process's own console (the terminal); the session carries the traffic.
    IslandConsole(Console& inner, IslandSession& session);

    void writeLine(std::string_view text) override;
    void writeError(std::string_view text) override;
    std::optional<char> pollKey() override;
    void waitKey() override;

    // Island 1: another island's error or a note, from that island's thread or the message thread.
    void show(std::string_view text);

private:
    Console& inner_;
    IslandSession& session_;
    std::mutex lock_;
};

}  // namespace tessaro
