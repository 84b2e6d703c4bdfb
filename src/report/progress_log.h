// The run's progress over time in progress.csv: one line per minute in which newcomers were
// benchmarked and one at every new top score; appended, never rewritten.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessaro {

inline constexpr const char* progressCsvName = "progress.csv";
inline constexpr const char* progressCsvHeader =
    "time,evolution cycles,admissions,best bench score,mean bench score,top score,top origin";

// One line of progress.csv.
struct ProgressRow {
    std::int64_t time = 0;  // seconds since the epoch
    std::int64_t cycles = 0;
    std::int64_t admissions = 0;
    float best = 0.0f;  // best and mean bench score of the minute's benchmarked newcomers
    float mean = 0.0f;
    std::optional<float> topScore;  // the top score so far (see noteBenchmark); none before the first
    std::string topOrigin;
};

// The log of a run: what was written so far and the minute still being gathered.
struct ProgressLog {
    std::string path;
    std::vector<ProgressRow> rows;
    std::int64_t admissions = 0;
    std::optional<float> topScore;
    std::string topOrigin;
    // The minute being gathered: its first second, the moment of its last benchmark (the time
    // of its line), and its benchmarks so far.
    std::int64_t minuteStart = 0;
    std::int64_t minuteLast = 0;
    int minuteCount = 0;
    double minuteSum = 0.0;
    float minuteBest = 0.0f;
    std::int64_t minuteCycles = 0;  // the counts at the minute's last benchmark
    std::int64_t minuteAdmissions = 0;
};

// The moment as ISO 8601 local time with its offset: 2026-12-22T11:40:05+01:00.
std::string isoLocalTime(std::int64_t time);

// The CSV line of a row (no line end); the origin is always quoted.
std::string progressCsvLine(const ProgressRow& row);

// The rows of a CSV text: the header, a torn last line (no line end) and malformed lines are
// skipped.
std::vector<ProgressRow> parseProgressCsv(const std::string& text);

// Opens the log at path: reads its rows and carries on the admissions count and the top origin
// from the last one. topScore is the best bench score of the run's top warrior (none without).
ProgressLog openProgressLog(const std::string& path, std::optional<float> topScore);

// An admission: counted for the following lines.
void noteAdmission(ProgressLog& log);

// A benchmarked newcomer at the moment now. A new minute first writes the line of the minute
// before; a new top score (given when the newcomer set one: its bench score, or its confirmed
// score when the top score is confirmed) writes its line at once.
void noteBenchmark(ProgressLog& log, std::int64_t now, float benchScore, std::int64_t totalCycles,
                   std::optional<float> newTopScore, const std::string& origin);
// A yes or no where the new top score itself is wanted would be taken as a score.
void noteBenchmark(ProgressLog& log, std::int64_t now, float benchScore, std::int64_t totalCycles, bool newTopScore,
                   const std::string& origin) = delete;

// Writes the line of the minute being gathered, if any (at the end of a run).
void flushProgressLog(ProgressLog& log);

// The rows written so far and the minute being gathered, for the picture.
std::vector<ProgressRow> progressRowsForPicture(const ProgressLog& log);

// Appends one line to progress.csv (after its header when the file is new or empty), first
// cutting a torn last line (one without a line end). False when the file cannot be written.
bool appendProgressLine(const std::string& path, const std::string& line);

}  // namespace tessaro
