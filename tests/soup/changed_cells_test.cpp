// Tests of saving the changed soup cells while the run goes on: the first save writes every
// occupied cell, a later one only the cells changed since, silently, and only with soup saving on.
#include "soup/changed_cells.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/scripted_console.h"
#include "soup/cell_file.h"
#include "soup/soup.h"
#include "soup_harness.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testing::line;
using testing::putCell;
using testing::soupSettings;
using testsupport::TempDir;

struct Fixture {
    TempDir dir;
    // Must stay above soup, because members are initialised in declaration order and createSoup
    // reads these settings.
    Settings settings = soupSettings(10, 2, 3);
    Soup soup = createSoup(settings);
    RandomSource random{3};
    ScriptedConsole console;
    SavedSoupCells saved;

    int save() {
        // The context is built anew for each call, so a test can change settings or cells between
        // saves. Only saved carries over, as the record of what earlier saves wrote.
        SoupFilesContext context{settings, soup, random, console, dir.str()};
        return saveChangedCells(context, saved);
    }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        // Iterating over a missing directory would throw, so "no soup folder" is reported as an
        // empty list. The sort below is needed because directory order is unspecified.
        if (!std::filesystem::exists(dir.path("soup"))) return names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path("soup")))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(SaveChangedCells, OnlyCellsChangedSinceTheLastSave) {
    Fixture f;
    f.settings.saveSoupMode = 1;
    putCell(f.soup, 2, {line(11, 1, 5, 2, -3)}, "Paper 3", 4);
    putCell(f.soup, 7, {line(18, 3, 0, 1, 1)}, "Random 7", 0);
    EXPECT_EQ(f.save(), 2);
    EXPECT_EQ(f.files(), (std::vector<std::string>{"2.red", "7.red"}));
    EXPECT_TRUE(f.console.lines().empty());
    const std::string written = f.dir.read("soup/2.red");
    EXPECT_EQ(written, joinLinesCrLf(cellFileLines(f.soup.cell(2), 3)));

    // Nothing changed: nothing written. Cell 7 bred, cell 9 filled: those two only.
    std::filesystem::remove_all(f.dir.path("soup"));
    // With the folder gone, files() shows only what the next save writes. The deleted files are
    // not written again, so a change is judged against the saved record and not against the disk.
    EXPECT_EQ(f.save(), 0);
    EXPECT_EQ(f.files(), std::vector<std::string>{});
    // A new generation alone marks the cell as changed; its instructions and origin stay the same.
    f.soup.cell(7).generation = 1;
    putCell(f.soup, 9, {line(2, 1, 1, 1, 1)}, "Scanner 1", 2);
    EXPECT_EQ(f.save(), 2);
    EXPECT_EQ(f.files(), (std::vector<std::string>{"7.red", "9.red"}));
    EXPECT_TRUE(f.console.lines().empty());
}

// Saving needs saveSoupMode 1 together with a non-zero mutation. Modes 0 and 2 fail the first
// condition and the pair {1, 0} the second. An occupied cell is waiting each time, yet not even
// the folder is created.
TEST(SaveChangedCells, NothingWithoutSoupSaving) {
    for (const auto& [saveSoupMode, mutation] : {std::pair{0, 1}, std::pair{2, 1}, std::pair{1, 0}}) {
        Fixture f;
        f.settings.saveSoupMode = saveSoupMode;
        f.settings.mutation = mutation;
        putCell(f.soup, 2, {line(11, 1, 5, 2, -3)}, "Paper 3", 4);
        EXPECT_EQ(f.save(), 0) << saveSoupMode << mutation;
        EXPECT_FALSE(std::filesystem::exists(f.dir.path("soup")));
    }
}

}  // namespace
}  // namespace tessaro
