// Tests of the file helpers: reads, CR LF writes, atomic replacement, copy, rename, delete,
// masked directory listings and the removal of stale temporaries, each in a temporary directory.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/rename_file.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using testsupport::renameFile;
using testsupport::TempDir;

// Binary mode puts the bytes on disk exactly as given, so the tests choose the line ends
// themselves. An existing file is truncated first. The input is made without the helpers under
// test.
void writeRaw(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Takes its own copy to sort. Directory iteration has no specified order, so a comparison with a
// fixed list needs both sides in name order.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Lists every entry, with subdirectories and names that begin with a dot. A leftover temporary
// such as ".age.ini.tmp..." would therefore show up in the comparisons that use this.
std::vector<std::string> directoryEntries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    return sorted(names);
}

TEST(Files, ReadLinesAcceptsCrLfAndLfAndAMissingLastLineEnd) {
    TempDir dir;
    // One file mixes all three endings: CR LF after "one", a bare LF after "two" and nothing after
    // "three".
    writeRaw(dir.file("a.txt"), "one\r\ntwo\nthree");
    EXPECT_EQ(readLines(dir.file("a.txt")), (std::vector<std::string>{"one", "two", "three"}));
    writeRaw(dir.file("empty.txt"), "");
    EXPECT_TRUE(readLines(dir.file("empty.txt")).empty());
    EXPECT_TRUE(readLines(dir.file("missing.txt")).empty());
    // readLines gives an empty list for a missing file and for an empty one alike. Only
    // readFileBytes tells them apart: no value for the missing file, an empty string for the empty
    // one.
    EXPECT_FALSE(readFileBytes(dir.file("missing.txt")).has_value());
    EXPECT_EQ(readFileBytes(dir.file("empty.txt")), std::string());
}

TEST(Files, WriteLinesAndOverwriteLinesEndEveryLineWithCrLfAndLeaveNoTemporary) {
    // Both writers share one signature, so the same checks run through a function pointer. The
    // directory is made inside the loop, so the second writer does not start from the first one's
    // age.ini.
    for (auto write : {&writeLines, &overwriteLines}) {
        TempDir dir;
        const std::string path = dir.file("age.ini");
        ASSERT_TRUE(write(path, {" 8"}));
        EXPECT_EQ(readFileBytes(path), std::string(" 8\r\n"));
        ASSERT_TRUE(write(path, {"a", "", "b"}));
        // An empty string in the list is still a line and gets its own CR LF: 3 + 2 + 3 = 8 bytes
        // here.
        EXPECT_EQ(readFileBytes(path), std::string("a\r\n\r\nb\r\n"));
        ASSERT_TRUE(write(path, {}));  // a shorter write leaves nothing of the longer one
        EXPECT_EQ(readFileBytes(path), std::string());
        EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"age.ini"});
        EXPECT_FALSE(write(dir.file("no/such/dir.ini"), {"x"}));
    }
}

// A scratch file is written over its old bytes (the same file, never a new one) and cut to the new
// length, whether the new content is longer or shorter.
TEST(Files, OverwriteFileWritesInPlaceAndCutsToLength) {
    TempDir dir;
    const std::string path = dir.file("tmp.red");
    ASSERT_TRUE(overwriteFile(path, "a fairly long first candidate\r\n"));
    // The inode number after the first write is the reference for the loop below. Writing a
    // temporary and renaming it over the path would give the name another inode.
    struct stat first {};
    ASSERT_EQ(::stat(path.c_str(), &first), 0);
    // From the first 31 bytes the length goes to 7, then 38, then 1, so the file both shrinks and
    // grows. Without the cut, "short" would be followed by the tail of the first candidate.
    for (const std::string bytes : {"short\r\n", "a longer candidate than the last one\r\n", "x"}) {
        ASSERT_TRUE(overwriteFile(path, bytes));
        EXPECT_EQ(readFileBytes(path), bytes);
        struct stat now {};
        ASSERT_EQ(::stat(path.c_str(), &now), 0);
        EXPECT_EQ(now.st_ino, first.st_ino);
    }
    EXPECT_EQ(directoryEntries(dir.path()), std::vector<std::string>{"tmp.red"});
}

// A scratch file stays open between writes, but only the file under its name is ever written: one
// renamed away (a candidate becoming a hill warrior), removed, or replaced keeps what it held.
TEST(Files, OverwriteFileWritesOnlyTheFileUnderItsName) {
    TempDir dir;
    const std::string path = dir.file("tmp.red");
    ASSERT_TRUE(overwriteFile(path, "candidate one\r\n"));
    // A rename keeps the inode, so a descriptor still open from the first write now refers to
    // Evo1.red. The next write has to notice this and create a new tmp.red, or it would overwrite
    // the renamed file.
    ASSERT_TRUE(renameFile(path, dir.file("Evo1.red")));
    ASSERT_TRUE(overwriteFile(path, "candidate two, longer\r\n"));
    EXPECT_EQ(readFileBytes(dir.file("Evo1.red")), std::string("candidate one\r\n"));
    EXPECT_EQ(readFileBytes(path), std::string("candidate two, longer\r\n"));

    // After the delete, an open descriptor would refer to a file without a name. Writing to it
    // would succeed and leave nothing at the path.
    ASSERT_TRUE(deleteFile(path));
    ASSERT_TRUE(overwriteFile(path, "three\r\n"));
    EXPECT_EQ(readFileBytes(path), std::string("three\r\n"));

    // The replacement is longer than the "four" line written next, so the exact comparison fails
    // if the new file is not cut as well.
    writeRaw(dir.file("other.red"), "a file put in its place by someone else\r\n");
    ASSERT_TRUE(renameFile(dir.file("other.red"), path));
    ASSERT_TRUE(overwriteFile(path, "four\r\n"));
    EXPECT_EQ(readFileBytes(path), std::string("four\r\n"));  // cut to length, not the old inode's
    EXPECT_EQ(directoryEntries(dir.path()), (std::vector<std::string>{"Evo1.red", "tmp.red"}));
    EXPECT_FALSE(overwriteFile(dir.file("no-such-dir/tmp.red"), "x"));
}

TEST(Files, ReplaceFileKeepsPermissionsAndFailsCleanly) {
    TempDir dir;
    const std::string path = dir.file("warrior.ini");
    writeRaw(path, "old\r\n");
    // 0640 differs from the 0600 of a file made by mkstemp and from the 0644 a new file gets under
    // the usual umask of 022. A match afterwards then shows that the old mode was carried over.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(replaceFile(path, "new\r\n"));
    EXPECT_EQ(readFileBytes(path), std::string("new\r\n"));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask leaves just the permission bits to compare.
    EXPECT_EQ(info.st_mode & 0777, 0640u);

    EXPECT_FALSE(replaceFile(dir.file("no-such-dir/x.red"), "x"));
    // A directory in the way: the rename fails and the temporary file is removed again.
    ASSERT_TRUE(makeDirectory(dir.file("blocked")));
    // The inner directory keeps "blocked" non-empty, so a plain rmdir could not clear the way for
    // the rename either.
    ASSERT_TRUE(makeDirectory(dir.file("blocked/inner")));
    EXPECT_FALSE(replaceFile(dir.file("blocked"), "x"));
    EXPECT_EQ(directoryEntries(dir.path()), (std::vector<std::string>{"blocked", "warrior.ini"}));
}

TEST(Files, CopyReplacesTheTargetAndKeepsItWhenTheSourceIsMissing) {
    TempDir dir;
    writeRaw(dir.file("from.red"), "mov 0, 1\r\n");
    writeRaw(dir.file("to.red"), "old");
    ASSERT_TRUE(copyFile(dir.file("from.red"), dir.file("to.red")));
    EXPECT_EQ(readFileBytes(dir.file("to.red")), std::string("mov 0, 1\r\n"));
    EXPECT_EQ(readFileBytes(dir.file("from.red")), std::string("mov 0, 1\r\n"));
    // The source must be found before the target is touched. Truncating to.red first would lose
    // its content when the source turns out to be missing.
    EXPECT_FALSE(copyFile(dir.file("missing.red"), dir.file("to.red")));
    EXPECT_EQ(readFileBytes(dir.file("to.red")), std::string("mov 0, 1\r\n"));
}

TEST(Files, RenameDeleteAndExistence) {
    TempDir dir;
    writeRaw(dir.file("tmp.red"), "new");
    writeRaw(dir.file("Evo12.red"), "old");
    EXPECT_TRUE(fileExists(dir.file("tmp.red")));
    // fileExists is false for a directory, even one that exists; directoryExists is the test for
    // those.
    EXPECT_FALSE(fileExists(dir.path()));
    EXPECT_TRUE(directoryExists(dir.path()));
    // This rename replaces an existing target, unlike renameFileNoReplace. "old" is gone and the
    // source name with it, which is why the next rename from tmp.red fails.
    ASSERT_TRUE(renameFile(dir.file("tmp.red"), dir.file("Evo12.red")));
    EXPECT_FALSE(fileExists(dir.file("tmp.red")));
    EXPECT_EQ(readFileBytes(dir.file("Evo12.red")), std::string("new"));
    EXPECT_FALSE(renameFile(dir.file("tmp.red"), dir.file("other.red")));
    EXPECT_TRUE(deleteFile(dir.file("Evo12.red")));
    EXPECT_FALSE(deleteFile(dir.file("Evo12.red")));
    EXPECT_FALSE(fileExists(dir.file("Evo12.red")));
    EXPECT_TRUE(makeDirectory(dir.file("species")));
    // A directory that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(makeDirectory(dir.file("species")));
    EXPECT_TRUE(directoryExists(dir.file("species")));
}

TEST(Files, RenameWithoutReplacingNeverTouchesAnExistingFile) {
    TempDir dir;
    writeRaw(dir.file("tmp.red"), "new");
    writeRaw(dir.file("Evo12.red"), "old");
    // errno is cleared so that the EEXIST below can only come from this call. It lets a caller
    // tell a taken name from other failures.
    errno = 0;
    EXPECT_FALSE(renameFileNoReplace(dir.file("tmp.red"), dir.file("Evo12.red")));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(readFileBytes(dir.file("Evo12.red")), std::string("old"));
    EXPECT_EQ(readFileBytes(dir.file("tmp.red")), std::string("new"));
    ASSERT_TRUE(renameFileNoReplace(dir.file("tmp.red"), dir.file("Evo13.red")));
    EXPECT_FALSE(fileExists(dir.file("tmp.red")));
    EXPECT_EQ(readFileBytes(dir.file("Evo13.red")), std::string("new"));
    // The source was moved by the call before, so this fails even though the target name is free.
    EXPECT_FALSE(renameFileNoReplace(dir.file("tmp.red"), dir.file("Evo14.red")));
}

// A kill between writing a temporary and its rename leaves the temporary; a later run deletes
// such files, and nothing else.
TEST(Files, StaleTemporariesAreRemovedAndNothingElse) {
    TempDir dir;
    ASSERT_TRUE(replaceFile(dir.file("warrior.ini"), "a.red\r\n"));
    // The shape that is removed: a dot, the target's name, ".tmp", a decimal number, a hyphen,
    // lower-case hex digits, a hyphen and a decimal number. In the first name these are 12345,
    // 7f3a9c and 0.
    const std::vector<std::string> stale = {".warrior.ini.tmp12345-7f3a9c-0", ".index.htm.tmp1-0-12", ".x.tmp99-abc-3"};
    // Each near miss breaks the shape in one place: no numbers at all, letters beyond f, no
    // leading dot, an empty last part, no first number, no target name, upper-case hex. The last
    // name has the full shape but carries this process's own pid, so it may still be in use.
    const std::vector<std::string> kept = {"warrior.ini", ".warrior.ini.tmp", ".a.tmp12-xyz-0", "b.tmp12-ab-0",
                                           ".c.tmp12-ab-", ".d.tmp-ab-0", ".tmp12-ab-0", ".e.tmp12-AB-0",
                                           ".f.tmp" + std::to_string(::getpid()) + "-ab-0"};
    for (const std::string& name : stale) writeRaw(dir.file(name), "half");
    for (const std::string& name : kept) {
        if (name != "warrior.ini") writeRaw(dir.file(name), "keep");
    }
    // A directory whose name fits the shape is neither deleted nor counted, so the result stays at
    // 3.
    std::filesystem::create_directory(dir.file(".g.tmp5-a-1"));
    EXPECT_EQ(removeStaleTemporaries(dir.str()), 3);
    for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(dir.file(name))) << name;
    for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.file(name))) << name;
    EXPECT_TRUE(std::filesystem::exists(dir.file(".g.tmp5-a-1")));
    EXPECT_EQ(removeStaleTemporaries(dir.file("missing")), 0);
}

TEST(Files, MatchesMask) {
    struct Case { const char* name; const char* mask; bool match; };
    // By default a leading dot must be matched by a dot in the mask, so "*.red" refuses ".red"
    // although the star could be empty. In "abcbc" against "a*bc" the first "bc" leaves text over,
    // so the star has to grow to take it and match the second.
    const Case cases[] = {
        {"bot1.red", "*.red", true}, {"bot1.RED", "*.red", false}, {"BOT1.RED", "*.RED", true},
        {"x.red.bak", "*.red", false}, {".red", "*.red", false}, {".hidden.red", "*.red", false},
        {".hidden.red", ".*.red", true}, {"a.rc", "*.rc", true}, {"a.war", "?.war", true},
        {"ab.war", "?.war", false}, {"red", "*.red", false}, {"a.b.red", "*.red", true},
        {"anything", "*", true}, {"", "*", true}, {"abc", "a*c", true}, {"abcbc", "a*bc", true},
        {"abcd", "a*c", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
    }
    // Listings that take hidden files: a name that begins with a dot matches like any other, but
    // replaceFile's temporaries (".17.red.tmp...") still end in something else.
    const Case withHidden[] = {
        {".red", "*.red", true},        {".hidden.red", "*.red", true}, {".17.red.tmp5-a-1", "*.red", false},
        {"bot1.red", "*.red", true},    {".red.bak", "*.red", false},   {".x.RED", "*.red", false},
    };
    for (const Case& c : withHidden) {
        // HiddenFiles::Match lifts just the leading dot rule. The star may then be empty, as in
        // ".red", while the case of the letters and the end of the name still count.
        EXPECT_EQ(matchesMask(c.name, c.mask, HiddenFiles::Match), c.match) << c.name << " ~ " << c.mask;
    }
}

TEST(Files, ListsOrdinaryMatchingFilesOnly) {
    TempDir dir;
    writeRaw(dir.file("a.red"), "");
    writeRaw(dir.file("b.red"), "");
    writeRaw(dir.file("c.war"), "");
    writeRaw(dir.file("D.RED"), "");
    ASSERT_TRUE(makeDirectory(dir.file("sub.red")));
    // A link is judged by what it points to: link.red leads to an ordinary file and is listed
    // under its own name, dangling.red leads nowhere and is left out.
    std::filesystem::create_symlink(dir.file("a.red"), dir.file("link.red"));
    std::filesystem::create_symlink(dir.file("nothing"), dir.file("dangling.red"));

    EXPECT_EQ(sorted(listMatchingFiles(dir.str(), "*.red")),
              (std::vector<std::string>{"a.red", "b.red", "link.red"}));
    // The form with one argument takes directory and mask as a single path, with the mask after
    // the last slash.
    EXPECT_EQ(listMatchingFiles(dir.file("*.war")), std::vector<std::string>{"c.war"});
    EXPECT_EQ(listMatchingFiles(dir.str(), "*.RED"), std::vector<std::string>{"D.RED"});
    EXPECT_TRUE(listMatchingFiles(dir.str(), "*.rc").empty());
    EXPECT_TRUE(listMatchingFiles(dir.file("missing"), "*.red").empty());
    writeRaw(dir.file(".red"), "");
    EXPECT_EQ(sorted(listMatchingFiles(dir.str(), "*.red")),
              (std::vector<std::string>{"a.red", "b.red", "link.red"}));
    EXPECT_EQ(sorted(listMatchingFiles(dir.str(), "*.red", HiddenFiles::Match)),
              (std::vector<std::string>{".red", "a.red", "b.red", "link.red"}));
}

TEST(Files, ListingOrderIsTheDirectoryOrder) {
    TempDir dir;
    for (const char* name : {"w1.red", "w2.red", "w3.red", "w4.red", "w5.red"}) {
        writeRaw(dir.file(name), "");
    }
    // Neither side is sorted here: listMatchingFiles must keep the order in which the directory
    // yields its entries. Nothing is written between the two readings, so the order should not
    // shift.
    std::vector<std::string> expected;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        expected.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(listMatchingFiles(dir.str(), "*.red"), expected);
}

TEST(Files, PatternWithoutDirectoryListsTheWorkingDirectoryAndEmptyDirectoryTheRoot) {
    TempDir dir;
    writeRaw(dir.file("here.red"), "");
    // The working directory belongs to the whole process. It is restored before the result is
    // checked, so a failed expectation cannot leave later tests in a directory that is about to be
    // removed.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const std::vector<std::string> here = listMatchingFiles("*.red");
    std::filesystem::current_path(previous);
    EXPECT_EQ(here, std::vector<std::string>{"here.red"});

    std::vector<std::string> rootFiles;
    for (const auto& entry : std::filesystem::directory_iterator("/")) {
        // The expected list is built by the same rules as the listing: links are followed to
        // ordinary files, and dot names are skipped because "*" does not match them by default.
        if (entry.is_regular_file() && entry.path().filename().string()[0] != '.') {
            rootFiles.push_back(entry.path().filename().string());
        }
    }
    EXPECT_EQ(sorted(listMatchingFiles("", "*")), sorted(rootFiles));
    // An empty directory still gets the slash, which makes the path start at the root rather than
    // at the working directory.
    EXPECT_EQ(joinPath("", "*.red"), "/*.red");
    EXPECT_EQ(joinPath("bench", "x.red"), "bench/x.red");
}

}  // namespace
}  // namespace tessaro
