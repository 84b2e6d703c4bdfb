// File-system access of the evolver: whole-file reads, CR LF line files, atomic replacement,
// copy, rename, delete and the listing of a directory's files that match a wildcard mask.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The path separator of every path the system builds.
inline constexpr std::string_view pathSeparator = "/";

// directory + "/" + name.
std::string joinPath(std::string_view directory, std::string_view name);

// The text after the last path separator; all of it when there is none.
std::string leafOf(const std::string& path);

// The path of a run's file as seen from the program: the name inside the working directory dir
// (names that are absolute, or a dir of ".", are used as they stand).
std::string pathInWorkDir(const std::string& dir, const std::string& name);

// The whole content of a file, or nothing when it cannot be opened or read.
std::optional<std::string> readFileBytes(const std::string& path);

// What becomes of a CR that ends the last line of a text when no LF follows it.
enum class FinalCr { Kept, Dropped };

// The lines of a text without their line ends (LF, or CR LF); a last line without a line end
// counts, and keeps a CR it ends with unless it is dropped. An empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text, FinalCr finalCr = FinalCr::Kept);

// The lines of a file, split by splitLines. A missing file and an empty file both give no lines.
std::vector<std::string> readLines(const std::string& path);

// The lines joined, each followed by CR LF.
std::string joinLinesCrLf(const std::vector<std::string>& lines);

// Replaces a file atomically with the given bytes: a temporary file in the same directory is
// written and then renamed over the target, so the target is either the old or the new
// content, never a mix. An existing target keeps its permission bits. False on failure,
// in which case the target is unchanged and no temporary file is left behind.
bool replaceFile(const std::string& path, std::string_view bytes);

// replaceFile with each line followed by CR LF.
bool writeLines(const std::string& path, const std::vector<std::string>& lines);

// Writes the bytes straight into the file (created when missing): over its old bytes, then cut to
// the new length, without the temporary file and rename of replaceFile and without truncating it to
// zero first. For a scratch file that is rewritten many times a second, read only after the write
// returned, and harmless when a crash leaves it half-written: a rename per write, or a truncation to
// zero (which makes the file system start writing the file back when it is closed), would cost more
// than the file's contents. The last few such files stay open between writes (one that left the
// directory meanwhile is opened afresh).
bool overwriteFile(const std::string& path, std::string_view bytes);

// overwriteFile with each line followed by CR LF.
bool overwriteLines(const std::string& path, const std::vector<std::string>& lines);

// Copies a file's bytes to another path, atomically replacing the target. False (target
// unchanged) when the source cannot be read or the target cannot be written.
bool copyFile(const std::string& from, const std::string& to);

// Renames a file only when no file of the new name exists, as one step (no moment where another
// file could slip in between). False when the target exists (errno EEXIST) or on failure.
bool renameFileNoReplace(const std::string& from, const std::string& to);

// Deletes a file. False when it did not exist or could not be deleted.
bool deleteFile(const std::string& path);

// True when the path names an ordinary file (a link to one counts).
bool fileExists(const std::string& path);

// When an ordinary file was last written, in seconds since the epoch; nothing when it is missing.
std::optional<long long> fileWriteTime(const std::string& path);

// True when the path names a directory.
bool directoryExists(const std::string& path);

// Creates a directory (one level); true when it exists afterwards.
bool makeDirectory(const std::string& path);

// Deletes the temporaries that replaceFile left in a directory when a process was killed
// half-way (hidden files named after their target, ".tmp", a pid and two numbers), except this
// process's own. Only safe while no other process writes there (the run holds the directory
// lock). Returns how many were deleted.
int removeStaleTemporaries(const std::string& directory);

// Whether a listing takes the hidden files (names that begin with a dot): the bench skips them,
// the soup and species directories read every file of a mask, ".red" included.
enum class HiddenFiles { Skip, Match };

// True when a file name matches a wildcard mask: '*' stands for any run of characters,
// '?' for one character, every other character for itself (letter case counts). With
// HiddenFiles::Skip, as on the shell, a name that begins with a dot only matches a mask that
// begins with a dot.
bool matchesMask(std::string_view name, std::string_view mask, HiddenFiles hidden = HiddenFiles::Skip);

// The names (not paths) of the ordinary files whose name matches the mask of a pattern, in
// the order the directory listing returns them. The pattern is a directory, "/" and a mask,
// as the system joins them: "bench/*.red"; "/*.red" lists the root directory; a pattern
// without "/" lists the working directory. A missing directory lists nothing.
std::vector<std::string> listMatchingFiles(std::string_view pattern, HiddenFiles hidden = HiddenFiles::Skip);

// listMatchingFiles(joinPath(directory, mask)).
std::vector<std::string> listMatchingFiles(std::string_view directory, std::string_view mask,
                                           HiddenFiles hidden = HiddenFiles::Skip);

}  // namespace tessaro
