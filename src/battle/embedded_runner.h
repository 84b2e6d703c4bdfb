// The embedded runner: our own simulator called in-process with the fight's argument vector,
// the choice between it and the process runner for a marsCommand, and the start-up check of a
// simulator program.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_runner.h"
#include "battle/warrior_cache.h"

namespace tessaro {

// Runs tessaro-mars in-process with the same arguments. The last two arguments, the warrior files,
// are taken inside the working directory, as a child started there would see them. Every file is
// read for every fight; its assembly is kept by its bytes, so an unchanged hill warrior is assembled
// once. Rounds of a long fight without P-space run on the pool, at most roundWidth() at once (when
// a fight is split is said in mars/match.cpp). The simulator's messages are not printed: a refused
// run (a missing or faulty warrior file) or an exception inside the simulator is the run's
// failure, naming what the simulator names.
class EmbeddedRunner : public BattleRunner {
public:
    explicit EmbeddedRunner(std::string workDir = ".", std::shared_ptr<WorkerPool> pool = nullptr)
        : BattleRunner(std::move(pool)), workDir_(std::move(workDir)) {}
    // The known files' bytes are used as they are, not read again; their assembly goes through the
    // cache like any file's.
    RunOutput run(const std::vector<std::string>& arguments, KnownFiles known = {}) override;

    AssembledWarriorCache& cache() { return cache_; }
    // Fights without a fixed position draw their positions from this time instead of the clock's,
    // so that a seeded run can be repeated exactly (benchmarks).
    void fixClock(std::int64_t seconds) { fixedClock_ = seconds; }

private:
    std::string workDir_;
    AssembledWarriorCache cache_;
    std::optional<std::int64_t> fixedClock_;
};

// True when the program is our own simulator: "tessaro-mars" bare or as the last path component.
bool isEmbeddedSimulator(const std::string& program);

// The configuration error of a marsCommand whose program cannot be started (not found on the
// PATH, or no executable file), naming the program and the setting and pointing to tessaro-mars;
// empty when it can be started or is tessaro-mars, which runs in-process.
std::string simulatorStartError(const std::string& marsCommand, const std::string& workDir = ".");

// The runner for a marsCommand: embedded when its program is tessaro-mars, otherwise a process;
// either runs its fights inside workDir.
std::unique_ptr<BattleRunner> makeBattleRunner(const std::string& marsCommand, const std::string& workDir = ".");

}  // namespace tessaro
