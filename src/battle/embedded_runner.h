// The embedded runner: our own simulator called in-process with the fight's argument vector,
// and the choice between it and the process runner for a marsCommand.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "battle/battle_runner.h"
#include "battle/warrior_cache.h"

namespace tessaro {

// Runs tessaro-mars in-process with the same arguments. The last two arguments, the warrior files,
// are taken inside the working directory, as a child started there would see them. Every file is
// read for every fight; its assembly is kept by its bytes, so an unchanged hill warrior is assembled
// once. Rounds of a fight without P-space run on the pool, roundWidth() at once.
class EmbeddedRunner : public BattleRunner {
public:
    explicit EmbeddedRunner(std::string workDir = ".", std::shared_ptr<WorkerPool> pool = nullptr)
        : BattleRunner(std::move(pool)), workDir_(std::move(workDir)) {}
    std::string firstLine(const std::vector<std::string>& arguments) override;
    // The known file's bytes are used as they are (not read, not kept in the cache: a candidate
    // is fought once in that form).
    std::string firstLineWithKnownFile(const std::vector<std::string>& arguments, const KnownFile& known) override;

    AssembledWarriorCache& cache() { return cache_; }

private:
    std::string run(const std::vector<std::string>& arguments, const KnownFile* known);

    std::string workDir_;
    AssembledWarriorCache cache_;
    std::mutex errorLock_;  // keeps the messages of parallel runs apart on the error stream
};

// True when the program is our own simulator: "tessaro-mars" bare or as the last path component.
bool isEmbeddedSimulator(const std::string& program);

// The runner for a marsCommand: embedded when its program is tessaro-mars, otherwise a process;
// either runs its fights inside workDir.
std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand, const std::string& workDir = ".");

}  // namespace tessaro
