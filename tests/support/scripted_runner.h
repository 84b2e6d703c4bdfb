// The stand-in simulator of the tests: every run is recorded and answered by the test's script,
// a fixed output, or a table of first lines looked up by a key made of the run's arguments.
// Runs may come from several threads; each is recorded and answered under one lock.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_runner.h"
#include "support/temp_dir.h"

namespace tessaro::testsupport {

using Arguments = std::vector<std::string>;

// The two warrior files of a run: its last two arguments, "first second".
inline std::string fileNamesOf(const Arguments& arguments) {
    return arguments[arguments.size() - 2] + " " + arguments.back();
}

class ScriptedRunner : public BattleRunner {
public:
    // The output of a run from its arguments and its number among the runs (0 for the first).
    using Script = std::function<RunOutput(const Arguments& arguments, std::size_t run)>;
    // The key of a run in the table.
    using KeyOf = std::function<std::string(const Arguments& arguments)>;

    explicit ScriptedRunner(Script script) : script_(std::move(script)) {}
    // Every run prints the same first line and reports the same failure.
    explicit ScriptedRunner(RunOutput output)
        : script_([output = std::move(output)](const Arguments&, std::size_t) { return output; }) {}
    // Every run prints the table's line for its key (by default the two file names); a run whose
    // key is not in the table prints nothing.
    explicit ScriptedRunner(KeyOf keyOf = fileNamesOf)
        : script_([this, keyOf = std::move(keyOf)](const Arguments& arguments, std::size_t) {
              const auto found = script.find(keyOf(arguments));
              return RunOutput{found == script.end() ? "" : found->second, {}};
          }) {}

    RunOutput run(const Arguments& arguments, KnownFiles) override {
        const std::lock_guard<std::mutex> guard(lock_);
        const std::size_t number = seen.size();
        seen.push_back(arguments);
        if (filesDir_) {
            firstFiles.push_back(filesDir_->read(arguments[arguments.size() - 2]));
            secondFiles.push_back(filesDir_->read(arguments.back()));
        }
        return script_(arguments, number);
    }

    // From now on, the bytes of the two warrior files of every run, read inside dir at the moment
    // of the run, are kept in firstFiles and secondFiles.
    void keepFilesIn(const TempDir& dir) { filesDir_ = &dir; }

    std::size_t runs() {
        const std::lock_guard<std::mutex> guard(lock_);
        return seen.size();
    }

    // The table of the third form: key, first line.
    std::map<std::string, std::string> script;
    // The argument vectors of the runs, in the order they started (read them once the runs are done).
    std::vector<Arguments> seen;
    std::vector<std::string> firstFiles;
    std::vector<std::string> secondFiles;

private:
    Script script_;
    const TempDir* filesDir_ = nullptr;
    std::mutex lock_;
};

}  // namespace tessaro::testsupport
