// Fuzz harness of the settings reader: any bytes as Tessaro.ini, read at start-up and again at a
// hill cycle, then the values a run derives from them. Valid settings keep their ranges, the
// hill-cycle clamps hold, and a byte-order mark in front changes nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/settings.h"
#include "app/state_files.h"
#include "fuzz_check.h"
#include "battle/battle_command.h"
#include "platform/random_source.h"
#include "warrior/vocabulary.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A directory that does not exist: a relative BenchDir finds nothing there.
    const std::string dir = "/nonexistent-tessaro-fuzz";
    static const std::vector<std::string> masks = warriorMasks();

    Settings settings;
    const std::vector<std::string> errors = loadSettingsText(settings, text, dir, masks);
    if (text.rfind("\xEF\xBB\xBF", 0) != 0) {
        Settings marked;
        FUZZ_CHECK(loadSettingsText(marked, "\xEF\xBB\xBF" + text, dir, masks) == errors);
    }
    if (errors.empty()) {
        FUZZ_CHECK(settings.hillSize >= 2 && settings.hillSize <= 1000);
        FUZZ_CHECK(settings.evoLen >= 1 && settings.evoLen <= 1000);
        FUZZ_CHECK(settings.soupSize >= 5 && settings.soupSize <= 10000);
        FUZZ_CHECK(settings.topology >= 0 && settings.topology < settings.soupSize);
        FUZZ_CHECK(settings.soupX > 0);
        FUZZ_CHECK(settings.saveSoupMode >= 0 && settings.saveSoupMode <= 2);
        if (settings.hintMode == 9) FUZZ_CHECK(settings.mutation == 0);
    }

    // The run goes on (and re-reads the file at every hill cycle) only after a valid start-up.
    if (!errors.empty()) return 0;
    makeFieldRanges(settings);
    buildCommandPrefixes(settings);
    RandomSource random(size);
    drawFixedPosition(simulatorParameters(settings), random);
    benchPosition(settings.coreSize);

    reloadSettingsText(settings, text);
    FUZZ_CHECK(settings.hillFreeze <= settings.hillSize - 2);
    FUZZ_CHECK(settings.kothCount <= settings.hillSize - 1);
    FUZZ_CHECK(settings.evoRounds >= 1 && settings.hillRounds >= 1);
    FUZZ_CHECK(settings.soupRounds != 0);
    buildCommandPrefixes(settings);
    return 0;
}
