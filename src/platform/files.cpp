// POSIX implementation of the file-system helpers: whole-file reads, atomic replacement via a
// uniquely named temporary in the target's directory, copy, rename, delete and masked listings.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>
#include <limits>
#include <thread>

namespace tessaro {

namespace {

// The kernel may accept fewer bytes than offered, so the loop goes on from the last accepted byte
// until none is left. Empty input succeeds without a call, and on false errno still tells why the
// write failed.
bool writeAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Opens a new, uniquely named hidden file next to path (".leaf.tmp...", so no warrior mask
// lists it); returns its descriptor (or -1) and fills in its name.
int createTemporaryBeside(const std::string& path, std::string& tempName) {
    // Clock, thread id and process id together make a clash between parallel writers unlikely;
    // O_EXCL below settles the clashes that still happen.
    const auto stamp = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    const auto thread = static_cast<unsigned long long>(std::hash<std::thread::id>{}(std::this_thread::get_id()));
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char suffix[80];
        std::snprintf(suffix, sizeof suffix, ".tmp%ld-%llx-%u", static_cast<long>(::getpid()),
                      (stamp ^ thread) & 0xffffffffULL, attempt);
        // For "out/best.red" leafStart is 4, which gives "out/.best.red.tmp" and the suffix. The
        // temporary must share the target's directory because rename cannot cross file systems.
        const std::size_t slash = path.rfind('/');
        const std::size_t leafStart = slash == std::string::npos ? 0 : slash + 1;
        tempName = path.substr(0, leafStart) + "." + path.substr(leafStart) + suffix;
        const int fd = ::open(tempName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Only a name already taken is worth another attempt number; any other error would come
        // back, so it goes to the caller at once with errno set.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

}  // namespace

std::string joinPath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    path += pathSeparator;
    path += name;
    return path;
}

std::string leafOf(const std::string& path) {
    const std::size_t last = path.rfind(pathSeparator);
    return last == std::string::npos ? path : path.substr(last + pathSeparator.size());
}

// An absolute name ignores dir, and with "." or an empty dir the name stays as it was given,
// without a prefix.
std::string pathInWorkDir(const std::string& dir, const std::string& name) {
    if (dir == "." || dir.empty() || (!name.empty() && name.front() == '/')) return name;
    return joinPath(dir, name);
}

// An empty file gives an empty string, while nullopt means that the open or a read failed; bytes
// gathered before a failed read are dropped.
std::optional<std::string> readFileBytes(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::vector<std::string> splitLines(std::string_view text, FinalCr finalCr) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t lf = text.find('\n', pos);
        const std::size_t next = lf == std::string_view::npos ? text.size() : lf + 1;
        std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        const bool dropCr = lf != std::string_view::npos || finalCr == FinalCr::Dropped;
        if (dropCr && end > pos && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(pos, end - pos));
        pos = next;
    }
    return lines;
}

std::vector<std::string> readLines(const std::string& path) {
    return splitLines(readFileBytes(path).value_or(std::string()));
}

std::string joinLinesCrLf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// The new content is built under the temporary name and takes the target's place in one rename, so
// someone opening path finds either the old file or the complete new one.
bool replaceFile(const std::string& path, std::string_view bytes) {
    std::string tempName;
    const int fd = createTemporaryBeside(path, tempName);
    if (fd < 0) {
        return false;
    }
    struct stat existing {};
    // The rename brings a new inode with it, so the permissions of an existing target are copied
    // over first; a new target keeps the mode it got at creation.
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(fd, existing.st_mode & 07777);
    }
    const bool written = writeAll(fd, bytes);
    const bool closed = ::close(fd) == 0;
    // The order of the tests matters: the rename runs only after every byte was written and the
    // close succeeded, so a partial temporary never replaces the target.
    if (!written || !closed || ::rename(tempName.c_str(), path.c_str()) != 0) {
        const int failure = errno;  // what went wrong, not what the clean-up did
        ::unlink(tempName.c_str());
        errno = failure;
        return false;
    }
    return true;
}

bool writeLines(const std::string& path, const std::vector<std::string>& lines) {
    return replaceFile(path, joinLinesCrLf(lines));
}

namespace {

// Explicit offsets make each call start at byte 0, wherever earlier writes went. A kept descriptor
// can therefore be used again without seeking.
bool writeAllAt(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Scratch files stay open between their writes: the few rewritten for every fight would otherwise
// pay a file set-up and tear-down per write, more than the bytes cost. The path is looked up every
// time, so a kept file that is no longer the one under its name (removed, renamed away to become a
// hill warrior, replaced by a rename) is never written: the name's file is opened afresh.
// Each thread keeps its own few: the islands of one process each write their own scratch files
// on their own thread, and a table shared by all would make them wait for each other and push
// each other's files out.
class KeptScratchFiles {
public:
    ~KeptScratchFiles() {
        for (const Kept& file : files_) ::close(file.fd);
    }

    bool overwrite(const std::string& path, std::string_view bytes) {
        Kept file = take(path);
        struct stat now {};
        const bool named = ::stat(path.c_str(), &now) == 0;
        if (file.fd >= 0 && !(named && now.st_dev == file.device && now.st_ino == file.inode)) {
            ::close(file.fd);
            file.fd = -1;
        }
        if (file.fd < 0) {
            file.fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
            if (file.fd < 0) return false;
            if (::fstat(file.fd, &now) != 0) now.st_size = std::numeric_limits<off_t>::max();
            file.device = now.st_dev;
            file.inode = now.st_ino;
        }
        // Cut only when the old content was longer: a truncation to the same length still costs an
        // inode update.
        const bool written = writeAllAt(file.fd, bytes) && (now.st_size <= static_cast<off_t>(bytes.size()) ||
                                                            ::ftruncate(file.fd, static_cast<off_t>(bytes.size())) == 0);
        if (!written) {
            const int failure = errno;  // what went wrong, not what the close did
            ::close(file.fd);
            errno = failure;
            return false;
        }
        file.path = path;
        keep(std::move(file));
        return true;
    }

private:
    static constexpr std::size_t kKept = 4;
    struct Kept {
        std::string path;
        int fd = -1;
        dev_t device = 0;
        ino_t inode = 0;
    };

    // Removes the path's entry from the kept ones and returns it; one without a descriptor when
    // none is kept.
    Kept take(const std::string& path) {
        for (auto it = files_.begin(); it != files_.end(); ++it) {
            if (it->path != path) continue;
            Kept file = std::move(*it);
            files_.erase(it);
            return file;
        }
        return {};
    }

    // After writes to a, b, c and d the list is d, c, b, a. Writing a again moves it to the front,
    // and a write to e then closes b, the one unused for longest.
    void keep(Kept file) {
        files_.insert(files_.begin(), std::move(file));
        if (files_.size() > kKept) {
            ::close(files_.back().fd);
            files_.pop_back();
        }
    }

    std::vector<Kept> files_;  // most recently written first
};

KeptScratchFiles& keptScratchFiles() {
    thread_local KeptScratchFiles files;
    return files;
}

}  // namespace

bool overwriteFile(const std::string& path, std::string_view bytes) {
    return keptScratchFiles().overwrite(path, bytes);
}

bool overwriteLines(const std::string& path, const std::vector<std::string>& lines) {
    return overwriteFile(path, joinLinesCrLf(lines));
}

// The source is read completely before the target is touched, so an unreadable source leaves the
// target as it was. An existing target keeps its own permissions rather than taking the source's.
bool copyFile(const std::string& from, const std::string& to) {
    const std::optional<std::string> bytes = readFileBytes(from);
    return bytes && replaceFile(to, *bytes);
}

// The kernel checks for the target and renames in one step, so a file that appears at the last
// moment is not overwritten either.
bool renameFileNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    // Only these two errors lead to the fallback; others, such as EEXIST for a taken name, are
    // final and stay in errno.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link never replaces a file either.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

bool deleteFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

// stat follows symbolic links, so a link to a regular file counts, while a directory or a dangling
// link does not.
bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Whole seconds since the epoch, so two writes within the same second cannot be told apart.
std::optional<long long> fileWriteTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return static_cast<long long>(info.st_mtime);
}

bool directoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Creating first and looking afterwards also succeeds when someone else makes the directory in
// between. Missing parent directories are not created.
bool makeDirectory(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0 || directoryExists(path);
}

bool matchesMask(std::string_view name, std::string_view mask, HiddenFiles hidden) {
    if (hidden == HiddenFiles::Skip && !name.empty() && name.front() == '.' && (mask.empty() || mask.front() != '.')) {
        return false;
    }
    // Iterative wildcard match with backtracking to the last '*'.
    std::size_t n = 0, m = 0;
    // The last '*' in the mask and the place in the name where the text after it was last tried.
    // For "abcb" and "*b" the first 'b' fits but leaves "cb" over, so the search resumes one
    // character further on until the final 'b' fits.
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // The name is used up, and stars left in the mask may stand for nothing: "a*" matches "a".
    while (m < mask.size() && mask[m] == '*') {
        ++m;
    }
    return m == mask.size();
}

std::vector<std::string> listMatchingFiles(std::string_view pattern, HiddenFiles hidden) {
    const std::size_t slash = pattern.rfind('/');
    std::string directory;
    std::string_view mask = pattern;
    if (slash == std::string_view::npos) {
        directory = ".";
    } else {
        directory = std::string(pattern.substr(0, slash));
        if (directory.empty()) {
            directory = "/";
        }
        mask = pattern.substr(slash + 1);
    }

    std::vector<std::string> names;
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!matchesMask(name, mask, hidden)) {
            continue;
        }
        // Checked after the mask because it costs a system call; it drops directories and other
        // entries that are not regular files.
        if (fileExists(joinPath(directory, name))) {
            names.emplace_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

std::vector<std::string> listMatchingFiles(std::string_view directory, std::string_view mask,
                                           HiddenFiles hidden) {
    return listMatchingFiles(joinPath(directory, mask), hidden);
}

namespace {

bool allOf(std::string_view text, const char* characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

// True for a name replaceFile's temporaries take: ".", the target's name, ".tmp", a pid, "-",
// hexadecimal digits, "-" and a number. Gives the pid.
bool isTemporaryName(std::string_view name, long& pid) {
    if (name.size() < 2 || name.front() != '.') return false;
    // Searched from the end, since the target's own name may contain ".tmp". In
    // ".best.red.tmp4321-1a2b-0" it is found at 9, and the suffix "4321-1a2b-0" splits at 4 and 9
    // into pid, hexadecimal part and attempt number.
    const std::size_t tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return false;
    const std::string_view suffix = name.substr(tmp + 4);
    const std::size_t first = suffix.find('-');
    const std::size_t second = first == std::string_view::npos ? first : suffix.find('-', first + 1);
    if (second == std::string_view::npos) return false;
    const std::string_view pidText = suffix.substr(0, first);
    if (!allOf(pidText, "0123456789") || !allOf(suffix.substr(first + 1, second - first - 1), "0123456789abcdef") ||
        !allOf(suffix.substr(second + 1), "0123456789") || pidText.size() > 9) {
        return false;
    }
    // At most nine digits get here, so the value fits even a 32-bit long and stol cannot throw.
    pid = std::stol(std::string(pidText));
    return true;
}

}  // namespace

// This process's own temporaries are spared, as another thread may be writing one. Every other pid
// counts as stale, running or not, so no other process may be replacing files in the directory
// meanwhile.
int removeStaleTemporaries(const std::string& directory) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return 0;
    // Names are collected first and deleted after closedir, so the directory does not change while
    // readdir walks through it.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        long pid = 0;
        if (isTemporaryName(entry->d_name, pid) && pid != static_cast<long>(::getpid()) &&
            fileExists(joinPath(directory, entry->d_name))) {
            stale.emplace_back(entry->d_name);
        }
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& name : stale) removed += deleteFile(joinPath(directory, name)) ? 1 : 0;
    return removed;
}

}  // namespace tessaro
