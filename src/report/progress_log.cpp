// progress.csv: the minute's benchmarks gathered in memory and written as one line when the
// minute is over, top score lines at once, and the reading back that skips a torn line.
#include "report/progress_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "platform/files.h"
#include "text/number_format.h"

namespace tessaro {

namespace {

// Doubles each quote so that csvFields can tell it from the closing one: a"b is written as "a""b".
// Commas in the text need no escape because the whole field is quoted.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// The fields of one CSV line; quotes group and "" stands for one quote.
std::vector<std::string> csvFields(const std::string& line) {
    // Starting with one field and adding one per comma gives n + 1 fields for n commas outside
    // quotes, so empty fields keep their place.
    std::vector<std::string> fields(1);
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inQuotes) {
            // Must be tested before the closing quote: a quote followed by another is text, and
            // the extra ++i steps over the second one.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                inQuotes = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            inQuotes = true;
        } else if (c == ',') {
            // Drops the carriage return of the "\r\n" line end, which would otherwise stick to the
            // last field.
            fields.emplace_back();
        } else if (c != '\r') {
            fields.back() += c;
        }
    }
    return fields;
}

// The seconds since the epoch of an ISO 8601 time with offset; nothing when malformed.
std::optional<std::int64_t> parseIsoTime(const std::string& text) {
    int year, month, day, hour, minute, second, offsetHours, offsetMinutes;
    char sign;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c%2d:%2d", &year, &month, &day, &hour, &minute, &second,
                    &sign, &offsetHours, &offsetMinutes) != 9 ||
        (sign != '+' && sign != '-')) {
        return std::nullopt;
    }
    std::tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // The fields are local time, so the offset is subtracted to reach UTC: 11:40:05+01:00 has
    // offset 3600 and gives 10:40:05 UTC.
    const std::int64_t offset = (sign == '-' ? -1 : 1) * (offsetHours * 3600 + offsetMinutes * 60);
    return static_cast<std::int64_t>(timegm(&fields)) - offset;
}

// The whole text must be a number: "12x" stops at x and gives nothing.
std::optional<std::int64_t> parseWhole(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    if (*end != '\0') return std::nullopt;
    return value;
}

std::optional<float> parseReal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (*end != '\0') return std::nullopt;
    return value;
}

// The row is kept in memory even when the append fails, so the picture still shows it.
void writeRow(ProgressLog& log, const ProgressRow& row) {
    appendProgressLine(log.path, progressCsvLine(row));
    log.rows.push_back(row);
}

// Needs minuteCount above 0, since the mean divides by it; callers check or have just counted a
// benchmark.
ProgressRow pendingMinuteRow(const ProgressLog& log) {
    ProgressRow row;
    row.time = log.minuteLast;
    row.cycles = log.minuteCycles;
    row.admissions = log.minuteAdmissions;
    row.best = log.minuteBest;
    row.mean = static_cast<float>(log.minuteSum / log.minuteCount);
    row.topScore = log.topScore;
    row.topOrigin = log.topOrigin;
    return row;
}

}  // namespace

std::string isoLocalTime(std::int64_t time) {
    const std::time_t moment = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&moment, &local);
    const long offset = local.tm_gmtoff;
    // The sign is split off first so that hours and minutes both print without one: -12600 becomes
    // 12600, then 3 and 30, written as -03:30.
    const long magnitude = offset < 0 ? -offset : offset;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  magnitude / 3600, magnitude % 3600 / 60);
    return buffer;
}

// Without a top score its field stays empty but its comma remains, keeping the seven fields
// parseProgressCsv demands.
std::string progressCsvLine(const ProgressRow& row) {
    return isoLocalTime(row.time) + "," + formatPlain(row.cycles) + "," + formatPlain(row.admissions) + "," +
           formatShortReal(row.best) + "," + formatShortReal(row.mean) + "," +
           (row.topScore ? formatShortReal(*row.topScore) : "") + "," + quoted(row.topOrigin);
}

std::vector<ProgressRow> parseProgressCsv(const std::string& text) {
    std::vector<ProgressRow> rows;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) break;  // a torn last line, or the end
        const std::vector<std::string> fields = csvFields(text.substr(start, end - start));
        start = end + 1;
        if (fields.size() != 7) continue;
        const auto time = parseIsoTime(fields[0]);
        const auto cycles = parseWhole(fields[1]);
        const auto admissions = parseWhole(fields[2]);
        const auto best = parseReal(fields[3]);
        const auto mean = parseReal(fields[4]);
        const auto top = parseReal(fields[5]);
        // parseReal gives nothing for both empty and malformed text; only an empty top score is
        // accepted. The header also has seven fields and drops out here, as "time" is no time.
        if (!time || !cycles || !admissions || !best || !mean || (!top && !fields[5].empty())) continue;
        rows.push_back({*time, *cycles, *admissions, *best, *mean, top, fields[6]});
    }
    return rows;
}

ProgressLog openProgressLog(const std::string& path, std::optional<float> topScore) {
    ProgressLog log;
    log.path = path;
    log.rows = parseProgressCsv(readFileBytes(path).value_or(""));
    log.topScore = topScore;
    if (!log.rows.empty()) {
        log.admissions = log.rows.back().admissions;
        log.topOrigin = log.rows.back().topOrigin;
    }
    return log;
}

void noteAdmission(ProgressLog& log) { log.admissions += 1; }

void noteBenchmark(ProgressLog& log, std::int64_t now, float benchScore, std::int64_t totalCycles,
                   std::optional<float> newTopScore, const std::string& origin) {
    // The double remainder rounds down for negative times too: 125 gives 120, and -5 gives -60.
    const std::int64_t minute = now - ((now % 60) + 60) % 60;
    // Must come before anything below changes the log, so the finished minute's line keeps its own
    // counts and the top score of its time.
    if (log.minuteCount > 0 && minute != log.minuteStart) flushProgressLog(log);
    if (log.minuteCount == 0) {
        log.minuteStart = minute;
        // The first score replaces the previous minute's best, which flushing leaves in place.
        log.minuteBest = benchScore;
    }
    log.minuteCount += 1;
    log.minuteSum += benchScore;
    if (benchScore > log.minuteBest) log.minuteBest = benchScore;
    log.minuteCycles = totalCycles;
    log.minuteLast = now;
    // Admissions noted after this benchmark show only from the next benchmark on.
    log.minuteAdmissions = log.admissions;
    if (newTopScore) {
        log.topScore = *newTopScore;
        log.topOrigin = origin;
        // The minute is not reset here, so it goes on gathering and gets another line when
        // flushed.
        writeRow(log, pendingMinuteRow(log));
    }
}

// Clearing the count makes a second call do nothing; the fields not reset here are set again by
// the next benchmark.
void flushProgressLog(ProgressLog& log) {
    if (log.minuteCount == 0) return;
    writeRow(log, pendingMinuteRow(log));
    log.minuteCount = 0;
    log.minuteSum = 0.0;
}

std::vector<ProgressRow> progressRowsForPicture(const ProgressLog& log) {
    std::vector<ProgressRow> rows = log.rows;
    // The pending row goes into the copy only; the log and the file stay as they are.
    if (log.minuteCount > 0) rows.push_back(pendingMinuteRow(log));
    return rows;
}

bool appendProgressLine(const std::string& path, const std::string& line) {
    // Reading is needed as well as writing, because the search for the last line end uses pread.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::string bytes;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size == 0) bytes = std::string(progressCsvHeader) + "\r\n";
    if (size > 0) {
        // Find the end of the last whole line: a crash may have left half a line behind it.
        off_t keep = size;
        char last = 0;
        while (keep > 0 && ::pread(fd, &last, 1, keep - 1) == 1 && last != '\n') --keep;
        // Without the cut, the new line would join the torn one and both would be lost to the
        // parser. For "ab\ncd" keep goes from 5 to 3.
        if (keep != size && ::ftruncate(fd, keep) != 0) {
            ::close(fd);
            return false;
        }
        ::lseek(fd, keep, SEEK_SET);
        // No whole line was left, so even the header was torn and is written again.
        if (keep == 0) bytes = std::string(progressCsvHeader) + "\r\n";
    }
    bytes += line + "\r\n";
    // A short write counts as failure; the torn line it leaves is cut by the next append.
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    // close comes first in the condition so that the descriptor is released even after a failed
    // write.
    return ::close(fd) == 0 && written;
}

}  // namespace tessaro
