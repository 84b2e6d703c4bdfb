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

}  // namespace

std::string progressSvg(const std::vector<ProgressRow>& allRows) {
    // The log writes its lines in time order; a file edited by hand need not be.
    std::vector<ProgressRow> ordered = allRows;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ProgressRow& a, const ProgressRow& b) { return a.time < b.time; });
    const std::vector<ProgressRow> rows = thinned(ordered);
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"720\" height=\"360\" viewBox=\"0 0 720 360\" "
                      "font-family=\"sans-serif\" font-size=\"12\">\n";
    svg += "<title>Bench scores over time</title>\n";
    svg += "<rect width=\"720\" height=\"360\" fill=\"#ffffff\"/>\n";
    svg += text(width / 2, 20, "middle", "Bench scores over time", " font-size=\"14\" font-weight=\"bold\"");

    double maxScore = 0.0;
    for (const ProgressRow& row : rows) {
        maxScore = std::max<double>(maxScore, row.best);
        if (row.topScore) maxScore = std::max<double>(maxScore, *row.topScore);
    }
    const double scoreStep = niceStep(std::max(maxScore, 10.0), 5);
    const double scoreMax = std::max(scoreStep, std::ceil(std::max(maxScore, 10.0) / scoreStep) * scoreStep);
    const std::int64_t t0 = rows.empty() ? 0 : rows.front().time;
    const std::int64_t t1 = rows.empty() ? 60 : std::max(rows.back().time, t0 + 60);
    auto x = [&](std::int64_t t) { return left + plotWidth * static_cast<double>(t - t0) / static_cast<double>(t1 - t0); };
    auto y = [&](double score) { return top + plotHeight * (1.0 - score / scoreMax); };

    // Score axis with grid lines.
    for (double s = 0.0; s <= scoreMax + scoreStep / 2; s += scoreStep) {
        svg += "<line x1=\"" + number(left) + "\" y1=\"" + number(y(s)) + "\" x2=\"" + number(width - right) +
               "\" y2=\"" + number(y(s)) + "\" stroke=\"#dddddd\"/>\n";
        char label[32];
        std::snprintf(label, sizeof label, "%g", s);
        svg += text(left - 6, y(s) + 4, "end", label);
    }
    svg += text(16, top + plotHeight / 2, "middle", "bench score (points per 100 rounds)",
                " transform=\"rotate(-90 16 " + number(top + plotHeight / 2) + ")\"");
    // Time axis: about six labels, with the date when the run spans more than a day.
    if (!rows.empty()) {
        const bool withDate = t1 - t0 > 86400;
        const double timeStep = std::max(60.0, std::ceil(static_cast<double>(t1 - t0) / 6.0 / 60.0) * 60.0);
        for (double t = static_cast<double>(t0); t <= static_cast<double>(t1) + 1; t += timeStep) {
            const auto at = static_cast<std::int64_t>(t);
            svg += "<line x1=\"" + number(x(at)) + "\" y1=\"" + number(top + plotHeight) + "\" x2=\"" + number(x(at)) +
                   "\" y2=\"" + number(top + plotHeight + 5) + "\" stroke=\"#000000\"/>\n";
            svg += text(x(at), top + plotHeight + 18, "middle", timeLabel(at, withDate));
        }
    }
    svg += text(left + plotWidth / 2, height - 10, "middle", "time (local)");
    svg += "<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" + number(plotWidth) + "\" height=\"" +
           number(plotHeight) + "\" fill=\"none\" stroke=\"#000000\"/>\n";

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
    svg += "<line x1=\"" + number(left + 10) + "\" y1=\"" + number(top - 12) + "\" x2=\"" + number(left + 34) +
           "\" y2=\"" + number(top - 12) + "\" stroke=\"#cc3333\" stroke-width=\"2\"/>\n";
    svg += text(left + 40, top - 8, "start", "top score");
    svg += "<line x1=\"" + number(left + 120) + "\" y1=\"" + number(top - 12) + "\" x2=\"" + number(left + 144) +
           "\" y2=\"" + number(top - 12) + "\" stroke=\"#3366cc\" stroke-width=\"1.5\"/>\n";
    svg += text(left + 150, top - 8, "start", "best bench score of the minute");
    svg += "</svg>\n";
    // Every line of a file the run writes ends with CR LF.
    std::string crlf;
    crlf.reserve(svg.size() + svg.size() / 40);
    for (const char c : svg) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    return crlf;
}

void writeProgressSvg(const std::string& path, const std::vector<ProgressRow>& rows) {
    replaceFile(path, progressSvg(rows));
}

}  // namespace tessaro
