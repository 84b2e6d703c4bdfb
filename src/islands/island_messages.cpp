// The byte form of the messages: each field in order, a number as decimal text ended by a line
// feed, a text as its length, a colon and its bytes. A malformed message decodes to nothing.
#include "islands/island_messages.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace tessaro {

namespace {

// Builds one message by appending fields; each call returns the writer, so a chain spells out the
// field order. No names or type marks are stored, so a Reader must ask for the same kinds of field
// in the same order.
class Writer {
public:
    Writer& number(std::int64_t value) {
        bytes_ += std::to_string(value);
        bytes_ += '\n';
        return *this;
    }
    // Nine significant digits are enough for a float to come back as exactly the same value.
    Writer& real(float value) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(value));
        bytes_ += buffer;
        bytes_ += '\n';
        return *this;
    }
    // The length goes first, so the text itself may hold line feeds and colons. "Evo 37" becomes
    // 6:Evo 37 with nothing after it, and the next field starts at once.
    Writer& text(std::string_view value) {
        bytes_ += std::to_string(value.size());
        bytes_ += ':';
        bytes_ += value;
        return *this;
    }
    // Moves the buffer out, so this is the last call on a writer.
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Consumes a message from the front. It holds only a view, so the bytes must outlive it. The first
// failure clears ok_ for good, and later reads return false even when their own field parses.
class Reader {
public:
    explicit Reader(std::string_view bytes) : rest_(bytes) {}

    bool number(std::int64_t& value) {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return fail();
        const auto [stop, error] = std::from_chars(rest_.data(), rest_.data() + end, value);
        // The number must fill the field up to the line feed: an empty field, 12x or a value
        // beyond 64 bits fails.
        if (error != std::errc() || stop != rest_.data() + end) return fail();
        rest_.remove_prefix(end + 1);
        return ok_;
    }
    // Assigns only after a successful parse, so a malformed field leaves the target's default in
    // place.
    template <typename Int>
    bool whole(Int& value) {
        std::int64_t wide = 0;
        if (!number(wide)) return false;
        value = static_cast<Int>(wide);
        return ok_;
    }
    bool real(float& value) {
        const std::size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return fail();
        // strtof needs a terminated string, which a view into the message is not.
        const std::string digits(rest_.substr(0, end));
        char* stop = nullptr;
        value = std::strtof(digits.c_str(), &stop);
        // An empty field needs its own test, because strtof then stops on the terminator as if all
        // had been read.
        if (digits.empty() || *stop != '\0') return fail();
        rest_.remove_prefix(end + 1);
        return ok_;
    }
    bool text(std::string& value) {
        const std::size_t colon = rest_.find(':');
        if (colon == std::string_view::npos) return fail();
        std::size_t length = 0;
        const auto [stop, error] = std::from_chars(rest_.data(), rest_.data() + colon, length);
        // The length is checked against what follows the colon before anything is copied. For
        // 6:Evo 37 the view has 8 bytes and the colon is at 1, leaving 8 - 1 - 1 = 6, so a length
        // of 6 just fits and 7 fails.
        if (error != std::errc() || stop != rest_.data() + colon || length > rest_.size() - colon - 1) return fail();
        value.assign(rest_.substr(colon + 1, length));
        rest_.remove_prefix(colon + 1 + length);
        return ok_;
    }
    // Leftover bytes count as malformed too, so a message must be used up exactly.
    bool done() const { return ok_ && rest_.empty(); }

private:
    bool fail() { return ok_ = false; }

    std::string_view rest_;
    bool ok_ = true;
};

}  // namespace

std::string encodeMigrant(const Migrant& migrant) {
    Writer writer;
    writer.number(migrant.fromIsland).number(migrant.species).text(migrant.name).number(migrant.generation).text(
        migrant.text);
    return writer.take();
}

std::optional<Migrant> decodeMigrant(std::string_view bytes) {
    Reader reader(bytes);
    Migrant migrant;
    // The chain stops at the first bad field and its result is dropped, since done() reports that
    // failure below.
    reader.whole(migrant.fromIsland) && reader.whole(migrant.species) && reader.text(migrant.name) &&
        reader.whole(migrant.generation) && reader.text(migrant.text);
    if (!reader.done()) return std::nullopt;
    return migrant;
}

std::string encodeReport(const IslandReport& report) {
    Writer writer;
    writer.number(report.island).text(report.machine).number(report.hillAge).number(report.cycles);
    writer.number(report.admissions).number(report.threads).number(report.migrantsFought);
    writer.number(report.migrantsAdmitted).real(report.topScore).text(report.bestName).text(report.bestFile);
    writer.number(report.stopped ? 1 : 0).number(report.failed ? 1 : 0);
    // A flag tells the reader whether the optional text follows; without it the progress count
    // would be read as a text.
    writer.number(report.topWarrior ? 1 : 0);
    if (report.topWarrior) writer.text(*report.topWarrior);
    writer.number(static_cast<std::int64_t>(report.progress.size()));
    for (const ProgressPoint& point : report.progress) writer.number(point.time).real(point.topScore);
    return writer.take();
}

std::optional<IslandReport> decodeReport(std::string_view bytes) {
    Reader reader(bytes);
    IslandReport report;
    std::int64_t stopped = 0, failed = 0, hasTop = 0, points = 0;
    reader.whole(report.island) && reader.text(report.machine) && reader.whole(report.hillAge) &&
        reader.number(report.cycles) && reader.number(report.admissions) && reader.whole(report.threads) &&
        reader.number(report.migrantsFought) && reader.number(report.migrantsAdmitted) && reader.real(report.topScore) &&
        reader.text(report.bestName) && reader.text(report.bestFile) && reader.number(stopped) &&
        reader.number(failed) && reader.number(hasTop);
    // These run even after a failed chain, which is harmless: the failure is remembered, and the
    // read of points below then rejects the message.
    report.stopped = stopped != 0;
    report.failed = failed != 0;
    if (hasTop != 0) {
        std::string top;
        if (reader.text(top)) report.topWarrior = std::move(top);
    }
    // The count comes from the message, so it is bounded before it drives the loop.
    if (!reader.number(points) || points < 0 || points > 1000000) return std::nullopt;
    for (std::int64_t i = 0; i < points; ++i) {
        ProgressPoint point;
        if (!reader.number(point.time) || !reader.real(point.topScore)) return std::nullopt;
        report.progress.push_back(point);
    }
    if (!reader.done()) return std::nullopt;
    return report;
}

}  // namespace tessaro
