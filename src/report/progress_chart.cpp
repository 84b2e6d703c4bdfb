// Drawing progress.svg: a time axis with local clock or date labels, a score axis fitted to the
// scores on a 1-2-5 scale, each minute's best bench score (the last minute, not yet whole, dashed),
// the top score as a step line with a dot at every new one, and the top warrior's name, file and
// time found.
#include "report/progress_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "hill/hill_store.h"
#include "platform/files.h"
#include "report/html_text.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

constexpr double width = 720, height = 360;
constexpr double left = 64, right = 24, top = 72, bottom = 52;
constexpr double plotWidth = width - left - right, plotHeight = height - top - bottom;

std::string number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", value);
    return buffer;
}

// A step of 1, 2 or 5 times a power of ten that cuts the span into about `parts` pieces.
double niceStep(double span, int parts) {
    const double raw = span / parts;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (raw <= factor * power) return factor * power;
    }
    return 10.0 * power;
}

std::string timeLabel(std::int64_t time, bool withDate, bool withYear = false) {
    const std::time_t moment = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&moment, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, withYear ? "%Y-%m-%d %H:%M" : withDate ? "%m-%d %H:%M" : "%H:%M", &local);
    return buffer;
}

// How many points one drawn point stands for, so that at most maxChartPoints remain of count
// (one more where the last is added): 1 when they all fit.
std::size_t thinningStep(std::size_t count) {
    return count <= maxChartPoints ? 1 : (count + maxChartPoints - 2) / (maxChartPoints - 1);
}

// The items (with a time, in time order) thinned to every thinningStep-th, each kept one taking in
// the rest of its group through merge(kept, other); the last item always stays.
template <class Item, class Merge>
std::vector<Item> thinned(const std::vector<Item>& items, Merge merge) {
    if (items.size() <= maxChartPoints) return items;
    const std::size_t step = thinningStep(items.size());
    std::vector<Item> kept;
    for (std::size_t i = 0; i < items.size(); i += step) {
        Item item = items[i];
        for (std::size_t j = i + 1; j < std::min(items.size(), i + step); ++j) merge(item, items[j]);
        kept.push_back(item);
    }
    if (kept.back().time != items.back().time) kept.push_back(items.back());
    return kept;
}

// The rows thinned; each kept row stands for its group: the group's best score and its last top score.
std::vector<ProgressRow> thinned(const std::vector<ProgressRow>& rows) {
    return thinned(rows, [](ProgressRow& kept, const ProgressRow& row) {
        kept.best = std::max(kept.best, row.best);
        if (row.topScore) kept.topScore = row.topScore;
    });
}

// The score axis: from a round value at or below the lowest score drawn to one at or above the
// highest, on a 1-2-5 step, so that the differences a run makes fill the picture.
struct ScoreAxis {
    double low = 0.0;
    double high = 10.0;
    double step = 2.0;
};

ScoreAxis fittedAxis(const std::vector<ProgressRow>& rows) {
    if (rows.empty()) return {};
    double lowest = rows.front().best;
    double highest = rows.front().best;
    for (const ProgressRow& row : rows) {
        lowest = std::min<double>(lowest, row.best);
        highest = std::max<double>(highest, row.best);
        if (row.topScore) {
            lowest = std::min<double>(lowest, *row.topScore);
            highest = std::max<double>(highest, *row.topScore);
        }
    }
    // At least four steps of at least 2 points, so that one score or a flat run still gets a
    // readable axis around it.
    const double step = niceStep(std::max(highest - lowest, 10.0), 5);
    ScoreAxis axis;
    axis.step = step;
    axis.low = std::floor(lowest / step) * step;
    axis.high = std::ceil(highest / step) * step;
    for (bool below = false; axis.high - axis.low < 4 * step - step / 2; below = !below) {
        if (below && axis.low - step >= 0.0) {
            axis.low -= step;
        } else {
            axis.high += step;
        }
    }
    return axis;
}

// How many rows, in time order, come before the last minute's: those of whole minutes.
std::size_t wholeMinutes(const std::vector<ProgressRow>& rows) {
    auto minuteOf = [](std::int64_t t) { return t - ((t % 60) + 60) % 60; };
    std::size_t whole = rows.size();
    while (whole > 0 && minuteOf(rows[whole - 1].time) == minuteOf(rows.back().time)) --whole;
    return whole;
}

// A new top score: the moment of the line that first holds it, and the score.
struct TopScoreMark {
    std::int64_t time = 0;
    double score = 0.0;
};

// Every line whose top score differs from the line before it; at most maxChartPoints of them,
// the latest always kept.
std::vector<TopScoreMark> topScoreMarks(const std::vector<ProgressRow>& rows) {
    std::vector<TopScoreMark> marks;
    std::optional<float> last;
    for (const ProgressRow& row : rows) {
        if (row.topScore && (!last || *row.topScore != *last)) marks.push_back({row.time, *row.topScore});
        if (row.topScore) last = row.topScore;
    }
    return thinned(marks, [](TopScoreMark&, const TopScoreMark&) {});
}

std::string scoreText(double score) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", score);
    return buffer;
}

// "Top score 187.33: Evo123 (topscore.red), found 2026-12-25 23:14": the score of the log's last
// line (or of the file, its confirmed score first, before any line holds one), the warrior's name and file, and the moment
// of the line that first held that score (or, without one, when the file was written).
std::string topWarriorLabel(const std::vector<TopScoreMark>& marks, const std::vector<ProgressRow>& rows,
                            const TopWarriorFile& file) {
    std::optional<double> score;
    std::optional<std::int64_t> found;
    for (const ProgressRow& row : rows) {
        if (row.topScore) score = *row.topScore;
    }
    if (!marks.empty()) found = marks.back().time;
    if (!score && file.confirmedScore) score = *file.confirmedScore;
    if (!score && file.benchScore) score = *file.benchScore;
    if (!found) found = file.writtenAt;
    if (!score) return {};
    std::string label = "Top score " + scoreText(*score) + ": ";
    if (!file.name.empty()) label += escapeHtml(file.name) + " ";
    label += "(" + escapeHtml(file.fileName.empty() ? std::string(topScoreFileName) : file.fileName) + ")";
    if (found) label += ", found " + timeLabel(*found, true, true);
    return label;
}

std::string text(double x, double y, const std::string& anchor, const std::string& body,
                 const std::string& extra = "") {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
           body + "</text>\n";
}

// Where a picture's points go: the score axis and the time span t0 to t1.
struct Frame {
    ScoreAxis axis;
    std::int64_t t0 = 0;
    std::int64_t t1 = 60;
    double x(std::int64_t t) const {
        return left + plotWidth * static_cast<double>(t - t0) / static_cast<double>(t1 - t0);
    }
    double y(double score) const { return top + plotHeight * (1.0 - (score - axis.low) / (axis.high - axis.low)); }
};

// The frame of rows in time order: their fitted score axis and their span, at least a minute.
Frame frameOf(const std::vector<ProgressRow>& rows) {
    Frame frame;
    frame.axis = fittedAxis(rows);
    frame.t0 = rows.empty() ? 0 : rows.front().time;
    frame.t1 = rows.empty() ? 60 : std::max(rows.back().time, frame.t0 + 60);
    return frame;
}

// The picture's start: the title, the score axis with grid lines, the time axis (labels only
// with times) and the plot's border.
std::string frameSvg(const std::string& title, const Frame& frame, bool withTimes) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"360\" viewBox=\"0 0 720 360\" "
                      "font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<title>" + title + "</title>\n";
    svg += "<rect width=\"720\" height=\"360\" fill=\"#ffffff\"/>\n";
    svg += text(width / 2, 20, "middle", title, " font-size=\"14\" font-weight=\"bold\"");
    const ScoreAxis& axis = frame.axis;
    for (double s = axis.low; s <= axis.high + axis.step / 2; s += axis.step) {
        svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(frame.y(s)) + "\" x2=\"" + number(width - right) +
               "\" y2=\"" + number(frame.y(s)) + "\" stroke=\"#dddddd\"/>\n";
        char label[32];
        std::snprintf(label, sizeof label, "%g", s);
        svg += text(left - 6, frame.y(s) + 4, "end", label, " class=\"score-label\"");
    }
    svg += text(16, top + plotHeight / 2, "middle", "bench score (points per 100 rounds)",
                " transform=\"rotate(-90 16 " + number(top + plotHeight / 2) + ")\"");
    // Time axis: about six labels, with the date when the run spans more than a day.
    if (withTimes) {
        const std::int64_t t0 = frame.t0, t1 = frame.t1;
        const bool withDate = t1 - t0 > 86400;
        const double timeStep = std::max(60.0, std::ceil(static_cast<double>(t1 - t0) / 6.0 / 60.0) * 60.0);
        for (double t = static_cast<double>(t0); t <= static_cast<double>(t1) + 1; t += timeStep) {
            const auto at = static_cast<std::int64_t>(t);
            svg += "<line x1=\"" + number(frame.x(at)) + "\" y1=\"" + number(top + plotHeight) + "\" x2=\"" +
                   number(frame.x(at)) + "\" y2=\"" + number(top + plotHeight + 5) + "\" stroke=\"#000000\"/>\n";
            svg += text(frame.x(at), top + plotHeight + 18, "middle", timeLabel(at, withDate));
        }
    }
    svg += text(left + plotWidth / 2, height - 10, "middle", "time (local)");
    svg += "<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(plotWidth) + "\" height=\"" +
           number(plotHeight) + "\" fill=\"none\" stroke=\"#000000\"/>\n";
    return svg;
}

// Every line of a file the run writes ends with CR LF.
std::string withCrLf(const std::string& svg) {
    std::string crlf;
    crlf.reserve(svg.size() + svg.size() / 40);
    for (const char c : svg) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

}  // namespace

std::string progressSvg(const std::vector<ProgressRow>& allRows, const TopWarriorFile& topWarrior) {
    // The log writes its lines in time order; a file edited by hand need not be.
    std::vector<ProgressRow> ordered = allRows;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ProgressRow& a, const ProgressRow& b) { return a.time < b.time; });
    const std::vector<ProgressRow> rows = thinned(ordered);
    // The last minute is the one still being gathered, or the one a stop cut short: its best so
    // far is no whole minute's best, so it is drawn apart (dashed) from the whole minutes.
    const std::size_t whole = wholeMinutes(ordered);
    const std::vector<ProgressRow> wholeRows =
        thinned(std::vector<ProgressRow>(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(whole)));
    const std::vector<TopScoreMark> marks = topScoreMarks(ordered);
    const Frame frame = frameOf(rows);
    const std::int64_t t1 = frame.t1;
    auto x = [&](std::int64_t t) { return frame.x(t); };
    auto y = [&](double score) { return frame.y(score); };
    std::string svg = frameSvg("Bench scores over time", frame, !rows.empty());
    const std::string topLabel = topWarriorLabel(marks, ordered, topWarrior);
    if (!topLabel.empty()) {
        svg += text(width / 2, 40, "middle", topLabel, " class=\"top-warrior\" fill=\"#cc3333\" font-size=\"13\"");
    }

    if (rows.empty()) {
        svg += text(left + plotWidth / 2, top + plotHeight / 2, "middle", "no benchmark yet");
    } else {
        std::string best, partial, topLine;
        for (const ProgressRow& row : wholeRows) best += number(x(row.time)) + "," + number(y(row.best)) + " ";
        // The dashed part starts where the whole minutes end.
        if (!wholeRows.empty()) {
            partial = number(x(wholeRows.back().time)) + "," + number(y(wholeRows.back().best)) + " ";
        }
        for (std::size_t i = whole; i < ordered.size(); ++i) {
            partial += number(x(ordered[i].time)) + "," + number(y(ordered[i].best)) + " ";
        }
        std::optional<double> lastTop;
        for (const ProgressRow& row : rows) {
            if (row.topScore) {
                if (lastTop) topLine += number(x(row.time)) + "," + number(y(*lastTop)) + " ";
                topLine += number(x(row.time)) + "," + number(y(*row.topScore)) + " ";
                lastTop = *row.topScore;
            }
        }
        if (lastTop) topLine += number(x(t1)) + "," + number(y(*lastTop));
        if (!best.empty()) {
            svg += "<polyline class=\"best\" fill=\"none\" stroke=\"#3366cc\" stroke-width=\"1.5\" points=\"" + best +
                   "\"/>\n";
        }
        svg += "<polyline class=\"best-partial\" fill=\"none\" stroke=\"#3366cc\" stroke-width=\"1.5\" "
               "stroke-dasharray=\"4 3\" points=\"" + partial + "\"/>\n";
        const ProgressRow& last = ordered.back();
        svg += "<circle class=\"best-partial-mark\" cx=\"" + number(x(last.time)) + "\" cy=\"" + number(y(last.best)) +
               "\" r=\"3\" fill=\"#ffffff\" stroke=\"#3366cc\" stroke-width=\"1.5\"/>\n";
        if (!topLine.empty()) {
            svg += "<polyline class=\"top\" fill=\"none\" stroke=\"#cc3333\" stroke-width=\"2\" points=\"" + topLine +
                   "\"/>\n";
        }
        for (const TopScoreMark& mark : marks) {
            svg += "<circle class=\"top-mark\" cx=\"" + number(x(mark.time)) + "\" cy=\"" + number(y(mark.score)) +
                   "\" r=\"3.5\" fill=\"#cc3333\"/>\n";
        }
    }
    // Legend, above the plot.
    const double legend = top - 12;
    svg += "<line x1=\"" + number(left + 10) + "\" y1=\"" + number(legend) + "\" x2=\"" + number(left + 34) +
           "\" y2=\"" + number(legend) + "\" stroke=\"#cc3333\" stroke-width=\"2\"/>\n";
    svg += "<circle cx=\"" + number(left + 22) + "\" cy=\"" + number(legend) + "\" r=\"3.5\" fill=\"#cc3333\"/>\n";
    svg += text(left + 40, legend + 4, "start", "top score (a dot at each new one)");
    svg += "<line x1=\"" + number(left + 250) + "\" y1=\"" + number(legend) + "\" x2=\"" + number(left + 274) +
           "\" y2=\"" + number(legend) + "\" stroke=\"#3366cc\" stroke-width=\"1.5\"/>\n";
    svg += text(left + 280, legend + 4, "start", "best bench score of the minute");
    svg += "<line x1=\"" + number(left + 472) + "\" y1=\"" + number(legend) + "\" x2=\"" + number(left + 496) +
           "\" y2=\"" + number(legend) + "\" stroke=\"#3366cc\" stroke-width=\"1.5\" stroke-dasharray=\"4 3\"/>\n";
    svg += text(left + 502, legend + 4, "start", "last minute so far", " class=\"partial-legend\"");
    svg += "</svg>\n";
    return withCrLf(svg);
}

std::string scoreLinesSvg(const std::string& title, const std::vector<ScoreLine>& lines) {
    static const char* const colours[] = {"#cc3333", "#3366cc", "#33aa33", "#aa7700", "#9933cc",
                                          "#00aaaa", "#666666", "#ff66aa", "#003399", "#88aa00"};
    // The frame of all lines' points together.
    std::vector<ProgressRow> all;
    for (const ScoreLine& line : lines) {
        for (const auto& [time, score] : line.points) {
            ProgressRow row;
            row.time = time;
            row.best = score;
            row.topScore = score;
            all.push_back(row);
        }
    }
    std::stable_sort(all.begin(), all.end(), [](const ProgressRow& a, const ProgressRow& b) { return a.time < b.time; });
    const Frame frame = frameOf(all);
    std::string svg = frameSvg(title, frame, !all.empty());
    if (all.empty()) svg += text(left + plotWidth / 2, top + plotHeight / 2, "middle", "no benchmark yet");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string colour = colours[i % (sizeof colours / sizeof colours[0])];
        // At most maxChartPoints steps per line: every k-th point, the last group's drawn at its last.
        const auto& points = lines[i].points;
        const std::size_t step = thinningStep(points.size());
        std::string drawn;
        std::optional<double> last;
        for (std::size_t j = 0; j < points.size(); j += step) {
            const std::size_t at = j + step >= points.size() ? points.size() - 1 : j;
            const auto& [time, score] = points[at];
            if (last) drawn += number(frame.x(time)) + "," + number(frame.y(*last)) + " ";
            drawn += number(frame.x(time)) + "," + number(frame.y(score)) + " ";
            last = score;
        }
        if (last) {
            drawn += number(frame.x(frame.t1)) + "," + number(frame.y(*last));
            svg += "<polyline class=\"line\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\" points=\"" +
                   drawn + "\"/>\n";
        }
        // Legend entries side by side above the plot, six to a row.
        const double x = left + 10 + static_cast<double>(i % 6) * 104;
        const double y = top - 12 - static_cast<double>(i / 6) * 14;
        svg += "<line x1=\"" + number(x) + "\" y1=\"" + number(y) + "\" x2=\"" + number(x + 24) + "\" y2=\"" + number(y) +
               "\" stroke=\"" + colour + "\" stroke-width=\"1.5\"/>\n";
        svg += text(x + 30, y + 4, "start", escapeHtml(lines[i].label));
    }
    svg += "</svg>\n";
    return withCrLf(svg);
}

TopWarriorFile readTopWarriorFile(const std::string& path) {
    TopWarriorFile file;
    file.fileName = leafOf(path);
    const std::vector<std::string> lines = readLines(path);
    file.name = warriorNameOf(lines);
    file.benchScore = chartBenchScoreOf(lines);
    if (const std::optional<long long> written = fileWriteTime(path)) file.writtenAt = *written;
    return file;
}

void writeProgressSvg(const std::string& path, const std::vector<ProgressRow>& rows, const TopWarriorFile& top) {
    replaceFile(path, progressSvg(rows, top));
}

}  // namespace tessaro
