// Drawing progress.svg: a time axis with local clock or date labels, a score axis on a
// 1-2-5 scale, the best bench score of each minute and the top score as a step line.
#include "report/progress_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/files.h"

namespace tessaro {

namespace {

constexpr double width = 720, height = 360;
constexpr double left = 64, right = 24, top = 52, bottom = 52;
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

std::string timeLabel(std::int64_t time, bool withDate) {
    const std::time_t moment = static_cast<std::time_t>(time);
    std::tm local{};
    localtime_r(&moment, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, withDate ? "%m-%d %H:%M" : "%H:%M", &local);
    return buffer;
}

// Every k-th row so that at most maxChartPoints remain; the last row always stays.
std::vector<ProgressRow> thinned(const std::vector<ProgressRow>& rows) {
    if (rows.size() <= maxChartPoints) return rows;
    const std::size_t step = (rows.size() + maxChartPoints - 2) / (maxChartPoints - 1);
    std::vector<ProgressRow> kept;
    for (std::size_t i = 0; i < rows.size(); i += step) {
        // Each kept point stands for its group: the group's best score and its last top score.
        ProgressRow row = rows[i];
        for (std::size_t j = i; j < std::min(rows.size(), i + step); ++j) {
            row.best = std::max(row.best, rows[j].best);
            if (rows[j].topScore) row.topScore = rows[j].topScore;
        }
        kept.push_back(row);
    }
    if (kept.back().time != rows.back().time) kept.push_back(rows.back());
    return kept;
}

std::string text(double x, double y, const std::string& anchor, const std::string& body,
                 const std::string& extra = "") {
    return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\"" + extra + ">" +
           body + "</text>\n";
}

// The frame of a picture: its title, the score axis up to scoreMax, the time axis from t0 to t1
// (labels only when hasTimes) and the plot's border.
struct Frame {
    double scoreMax;
    std::int64_t t0, t1;
    double x(std::int64_t t) const {
        return left + plotWidth * static_cast<double>(t - t0) / static_cast<double>(t1 - t0);
    }
    double y(double score) const { return top + plotHeight * (1.0 - score / scoreMax); }
};

Frame frameFor(double maxScore, std::int64_t first, std::int64_t last, bool empty) {
    const double scoreStep = niceStep(std::max(maxScore, 10.0), 5);
    const double scoreMax = std::max(scoreStep, std::ceil(std::max(maxScore, 10.0) / scoreStep) * scoreStep);
    const std::int64_t t0 = empty ? 0 : first;
    const std::int64_t t1 = empty ? 60 : std::max(last, t0 + 60);
    return Frame{scoreMax, t0, t1};
}

std::string frameSvg(const std::string& title, const Frame& frame, bool hasTimes) {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"360\" viewBox=\"0 0 720 360\" "
                      "font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<title>" + title + "</title>\n";
    svg += "<rect width=\"720\" height=\"360\" fill=\"#ffffff\"/>\n";
    svg += text(width / 2, 20, "middle", title, " font-size=\"14\" font-weight=\"bold\"");
    const double scoreStep = niceStep(frame.scoreMax, 5);
    // Score axis with grid lines.
    for (double s = 0.0; s <= frame.scoreMax + scoreStep / 2; s += scoreStep) {
        svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(frame.y(s)) + "\" x2=\"" + number(width - right) +
               "\" y2=\"" + number(frame.y(s)) + "\" stroke=\"#dddddd\"/>\n";
        char label[32];
        std::snprintf(label, sizeof label, "%g", s);
        svg += text(left - 6, frame.y(s) + 4, "end", label);
    }
    svg += text(16, top + plotHeight / 2, "middle", "bench score (points per 100 rounds)",
                " transform=\"rotate(-90 16 " + number(top + plotHeight / 2) + ")\"");
    // Time axis: about six labels, with the date when the run spans more than a day.
    if (hasTimes) {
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

// A legend entry above the plot at offset dx: a short line in the colour and the label.
std::string legendEntry(double dx, const std::string& colour, double strokeWidth, const std::string& label) {
    return "<line x1=\"" + number(left + dx) + "\" y1=\"" + number(top - 12) + "\" x2=\"" + number(left + dx + 24) +
           "\" y2=\"" + number(top - 12) + "\" stroke=\"" + colour + "\" stroke-width=\"" + number(strokeWidth) +
           "\"/>\n" + text(left + dx + 30, top - 8, "start", label);
}

}  // namespace

std::string progressSvg(const std::vector<ProgressRow>& allRows) {
    // The log writes its lines in time order; a file edited by hand need not be.
    std::vector<ProgressRow> ordered = allRows;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ProgressRow& a, const ProgressRow& b) { return a.time < b.time; });
    const std::vector<ProgressRow> rows = thinned(ordered);

    double maxScore = 0.0;
    for (const ProgressRow& row : rows) {
        maxScore = std::max<double>(maxScore, row.best);
        if (row.topScore) maxScore = std::max<double>(maxScore, *row.topScore);
    }
    const Frame frame =
        frameFor(maxScore, rows.empty() ? 0 : rows.front().time, rows.empty() ? 0 : rows.back().time, rows.empty());
    const std::int64_t t1 = frame.t1;
    auto x = [&](std::int64_t t) { return frame.x(t); };
    auto y = [&](double score) { return frame.y(score); };
    std::string svg = frameSvg("Bench scores over time", frame, !rows.empty());

    if (rows.empty()) {
        svg += text(left + plotWidth / 2, top + plotHeight / 2, "middle", "no benchmark yet");
    } else {
        std::string best, topLine;
        std::optional<double> lastTop;
        for (const ProgressRow& row : rows) {
            best += number(x(row.time)) + "," + number(y(row.best)) + " ";
            if (row.topScore) {
                if (lastTop) topLine += number(x(row.time)) + "," + number(y(*lastTop)) + " ";
                topLine += number(x(row.time)) + "," + number(y(*row.topScore)) + " ";
                lastTop = *row.topScore;
            }
        }
        if (lastTop) topLine += number(x(t1)) + "," + number(y(*lastTop));
        svg += "<polyline class=\"best\" fill=\"none\" stroke=\"#3366cc\" stroke-width=\"1.5\" points=\"" + best +
               "\"/>\n";
        if (!topLine.empty()) {
            svg += "<polyline class=\"top\" fill=\"none\" stroke=\"#cc3333\" stroke-width=\"2\" points=\"" + topLine +
                   "\"/>\n";
        }
    }
    // Legend, above the plot.
    svg += legendEntry(10, "#cc3333", 2, "top score");
    svg += legendEntry(120, "#3366cc", 1.5, "best bench score of the minute");
    svg += "</svg>\n";
    return withCrLf(svg);
}

std::string scoreLinesSvg(const std::string& title, const std::vector<ScoreLine>& lines) {
    static const char* const colours[] = {"#cc3333", "#3366cc", "#33aa33", "#aa7700", "#9933cc",
                                          "#00aaaa", "#666666", "#ff66aa", "#003399", "#88aa00"};
    double maxScore = 0.0;
    std::int64_t first = 0, last = 0;
    bool any = false;
    for (const ScoreLine& line : lines) {
        for (const auto& [time, score] : line.points) {
            maxScore = std::max<double>(maxScore, score);
            first = any ? std::min(first, time) : time;
            last = any ? std::max(last, time) : time;
            any = true;
        }
    }
    const Frame frame = frameFor(maxScore, first, last, !any);
    std::string svg = frameSvg(title, frame, any);
    if (!any) svg += text(left + plotWidth / 2, top + plotHeight / 2, "middle", "no benchmark yet");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string colour = colours[i % (sizeof colours / sizeof colours[0])];
        std::string points;
        std::optional<double> lastScore;
        // At most maxChartPoints steps per line: every k-th point, and always the last.
        const std::size_t count = lines[i].points.size();
        const std::size_t step = count <= maxChartPoints ? 1 : (count + maxChartPoints - 2) / (maxChartPoints - 1);
        for (std::size_t j = 0; j < count; j = (j + 1 < count && j + step >= count) ? count - 1 : j + step) {
            const auto& [time, score] = lines[i].points[j];
            if (lastScore) points += number(frame.x(time)) + "," + number(frame.y(*lastScore)) + " ";
            points += number(frame.x(time)) + "," + number(frame.y(score)) + " ";
            lastScore = score;
            if (j + 1 == count) break;
        }
        if (lastScore) {
            points += number(frame.x(frame.t1)) + "," + number(frame.y(*lastScore));
            svg += "<polyline class=\"line\" fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"1.5\" points=\"" +
                   points + "\"/>\n";
        }
        // Legend entries side by side above the plot, wrapping after six.
        const double dx = 10 + static_cast<double>(i % 6) * 104;
        const double dy = static_cast<double>(i / 6) * -14;
        svg += "<g transform=\"translate(0 " + number(dy) + ")\">" + legendEntry(dx, colour, 1.5, lines[i].label) +
               "</g>\n";
    }
    svg += "</svg>\n";
    return withCrLf(svg);
}

void writeProgressSvg(const std::string& path, const std::vector<ProgressRow>& rows) {
    replaceFile(path, progressSvg(rows));
}

}  // namespace tessaro
