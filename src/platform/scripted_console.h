// A console for tests: keys come from a script, written lines are captured.
// pollKey and waitKey take the script's keys in order; an empty script means no key.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tessaro {

class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(std::string_view keys = {}) { addKeys(keys); }

    // Appends keys to the script.
    void addKeys(std::string_view keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

    void writeLine(std::string_view text) override { lines_.emplace_back(text); }

    std::optional<char> pollKey() override {
        ++polls_;
        return takeKey();
    }

    void waitKey() override {
        ++waits_;
        linesAtWaits_.push_back(lines_.size());
        takeKey();
    }

    // Every line written so far, in order, without line ends.
    const std::vector<std::string>& lines() const { return lines_; }
    // Keys of the script not yet taken.
    std::size_t keysLeft() const { return keys_.size(); }
    int pollCount() const { return polls_; }
    int waitCount() const { return waits_; }
    // For each wait in order, how many lines had been written when it began.
    const std::vector<std::size_t>& linesAtWaits() const { return linesAtWaits_; }

private:
    std::optional<char> takeKey() {
        if (keys_.empty()) {
            return std::nullopt;
        }
        const char key = keys_.front();
        keys_.pop_front();
        return key;
    }

    std::deque<char> keys_;
    std::vector<std::string> lines_;
    int polls_ = 0;
    int waits_ = 0;
    std::vector<std::size_t> linesAtWaits_;
};

}  // namespace tessaro
