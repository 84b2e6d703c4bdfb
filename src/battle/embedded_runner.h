// The embedded runner: our own simulator called in-process with the fight's argument vector,
// and the choice between it and the process runner for a marsCommand.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle/battle_runner.h"

namespace tessaro {

// Runs tessaro-mars in-process with the same arguments. The last two arguments, the warrior files,
// are taken inside the working directory, as a child started there would see them.
class EmbeddedRunner : public BattleRunner {
public:
    explicit EmbeddedRunner(std::string workDir = ".") : workDir_(std::move(workDir)) {}
    std::string firstLine(const std::vector<std::string>& arguments) override;

private:
    std::string workDir_;
    std::mutex errorLock_;  // keeps the messages of parallel runs apart on the error stream
};

// True when the program is our own simulator: "tessaro-mars" bare or as the last path component.
bool isEmbeddedSimulator(const std::string& program);

// The runner for a marsCommand: embedded when its program is tessaro-mars, otherwise a process;
// either runs its fights inside workDir.
std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand, const std::string& workDir = ".");

}  // namespace tessaro
