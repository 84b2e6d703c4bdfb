// The island console: island 1's lines go to the terminal under a lock (the other islands' errors
// and notes arrive there from their threads or the message thread); other islands keep their
// ordinary lines to themselves.
#include "islands/island_console.h"

#include "islands/island_session.h"

namespace tessaro {

IslandConsole::IslandConsole(Console& inner, IslandSession& session) : inner_(inner), session_(session) {}

void IslandConsole::writeLine(std::string_view text) {
    if (!session_.isFirst()) return;
    std::lock_guard<std::mutex> guard(lock_);
    inner_.writeLine(text);
}

void IslandConsole::writeError(std::string_view text) {
    if (!session_.isFirst()) {
        session_.sendError(text);
        return;
    }
    std::lock_guard<std::mutex> guard(lock_);
    inner_.writeError(text);
}

void IslandConsole::show(std::string_view text) {
    std::lock_guard<std::mutex> guard(lock_);
    inner_.writeLine(text);
}

std::optional<char> IslandConsole::pollKey() {
    // Only one island of a process reads its keys; the others learn of a stop from the hub.
    const std::optional<char> key = session_.readsKeys() ? inner_.pollKey() : std::nullopt;
    if (key == 'q') {
        session_.requestStop();
        return key;
    }
    if (session_.stopRequested()) return 'q';
    return key;
}

void IslandConsole::waitKey() {
    if (session_.isFirst()) inner_.waitKey();
}

}  // namespace tessaro
