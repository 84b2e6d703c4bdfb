// The embedded runner: our own simulator called in-process with the fight's argument vector,
// and the choice between it and the process runner for a marsCommand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_runner.h"

namespace tessaro {

// Runs tessaro-mars in-process with the same arguments. The last two arguments, the warrior files,
// are taken inside the working directory, as a child started there would see them. Its messages
// are not printed: a refused run (a missing or faulty warrior file) or an exception inside the
// simulator is reported as the run's failure, naming the file the simulator names.
class EmbeddedRunner : public BattleRunner {
public:
    explicit EmbeddedRunner(std::string workDir = ".") : workDir_(std::move(workDir)) {}
    std::string firstLine(const std::vector<std::string>& arguments) override;
    RunOutput run(const std::vector<std::string>& arguments) override;

private:
    std::string workDir_;
};

// True when the program is our own simulator: "tessaro-mars" bare or as the last path component.
bool isEmbeddedSimulator(const std::string& program);

// The configuration error of a marsCommand whose program cannot be started (not found on the
// PATH, or no executable file), naming the program and the setting; empty when it can be
// started or is tessaro-mars, which runs in-process.
std::string simulatorStartError(const std::string& marsCommand, const std::string& workDir = ".");

// The runner for a marsCommand: embedded when its program is tessaro-mars, otherwise a process;
// either runs its fights inside workDir.
std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand, const std::string& workDir = ".");

}  // namespace tessaro
