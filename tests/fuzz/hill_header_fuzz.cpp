// Fuzz harness of the hill header reader: the input is the file of a hill place, loaded as the
// hill of every hill cycle is. Every resident ends with a name and an author, and the input's
// bytes never reach beyond the place's own fields.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "hill/hill_store.h"
#include "platform/scripted_console.h"

using namespace tessaro;

namespace {

// One directory for the whole fuzzing process, holding warrior.ini and the two place files.
const std::string& workDir() {
    static const std::string dir = [] {
        std::string pattern = "/tmp/tessaro-hill-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        std::ofstream(pattern + "/warrior.ini", std::ios::binary) << "fuzzed.red\r\nplain.red\r\n";
        std::ofstream(pattern + "/plain.red", std::ios::binary) << ";redcode\r\n;name Plain\r\n;author P\r\n";
        return pattern;
    }();
    return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& dir = workDir();
    std::ofstream(dir + "/fuzzed.red", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    Hill hill;
    ScriptedConsole console;
    loadHill(hill, 2, dir, console);
    const HillEntry& fuzzed = hill.place(1);
    const HillEntry& plain = hill.place(2);
    FUZZ_CHECK(fuzzed.fileName == "fuzzed.red" && plain.fileName == "plain.red");
    FUZZ_CHECK(!fuzzed.residentName.empty() && !fuzzed.residentAuthor.empty());
    FUZZ_CHECK(!std::isnan(fuzzed.benchScore));
    FUZZ_CHECK(plain.residentName == "Plain" && plain.residentAuthor == "P" && plain.origin.empty());
    FUZZ_CHECK(console.lines().size() <= 2);
    return 0;
}
