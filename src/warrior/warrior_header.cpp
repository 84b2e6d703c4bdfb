// The header lines of a warrior file, written and read back by each use's own rule.
#include "warrior/warrior_header.h"

#include <cstdlib>

#include "text/number_format.h"
#include "text/number_reader.h"
#include "text/token_reader.h"

namespace tessaro {

namespace {

// The tokens the hill reads of a file: the ";redcode" line and eleven more.
constexpr int hillHeaderTokens = 12;
// A bench line's score is read from this many characters after its prefix.
constexpr std::size_t benchFieldWidth = 6;
// Small as it is, the margin survives narrowing to float: near a score of 200 neighbouring floats
// lie about 0.000015 apart.
constexpr double topScoreMargin = 0.0001;
// benchScoreOfStoredTop subtracts the margin as a float, so a stored score of 0.0001 must give
// back exactly 0.
static_assert(static_cast<float>(topScoreMargin) == 0.0001f);
constexpr double reinsertionTolerance = 0.001;

// Callers check isBenchLine first, since substr throws on a line shorter than the prefix. A line
// that ends early gives fewer than six characters.
std::string_view benchField(std::string_view line) { return line.substr(benchLinePrefix.size(), benchFieldWidth); }

std::string confirmedLineSuffix(const std::string& description) { return " (" + description + ")"; }

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// The name a ";name" line gives; nothing for any other line.
std::optional<std::string> nameOfLine(const std::string& line) {
    // The prefix here has no trailing blank, unlike nameLinePrefix, so a bare ";name" line counts
    // and gives an empty name.
    if (line.rfind(";name", 0) != 0) return std::nullopt;
    return trimmed(line.substr(5));
}

// A later token of the same kind overwrites the earlier one. Because tokens end at commas, ";name
// A, B" gives the name "A", and "B" uses up one of the twelve tokens.
void readHillHeaderToken(HillHeader& header, std::string_view token) {
    if (token.starts_with(nameLinePrefix)) {
        header.name = std::string(token.substr(nameLinePrefix.size()));
    } else if (token.starts_with(authorLinePrefix)) {
        header.author = std::string(token.substr(authorLinePrefix.size()));
    } else if (token.starts_with(originLinePrefix)) {
        header.origin = std::string(token.substr(originLinePrefix.size()));
    } else if (token.starts_with(generationLinePrefix)) {
        header.generation = readInt32(token.substr(generationLinePrefix.size()));
    } else if (isBenchLine(token)) {
        header.benchScore = static_cast<float>(readNumber(benchField(token)));
    }
}

}  // namespace

std::string originLine(std::string_view origin) { return std::string(originLinePrefix) + std::string(origin); }

std::string generationLine(std::int32_t generation) { return std::string(generationLinePrefix) + formatPlain(generation); }

// Five blanks are enough to fill the field from a single character. Longer text is cut, not
// rounded: 166.6667 becomes "166.66", and 200 becomes "200" with three blanks.
std::string benchScoreField(float benchScore) { return (formatBenchScore(benchScore) + "     ").substr(0, benchFieldWidth); }

std::string benchLineText(float benchScore, const std::string& benchDirLeaf, int hillRounds) {
    return std::string(benchLinePrefix) + benchScoreField(benchScore) + " (" + benchDirLeaf + " " + formatPlain(hillRounds) +
           " rounds)";
}

// The score is not cut to six characters here. confirmedScoreOfLine finds it again by removing the
// same prefix and suffix, so both must build the suffix through confirmedLineSuffix.
std::string confirmedLineText(float confirmedScore, const std::string& description) {
    return std::string(confirmedLinePrefix) + formatBenchScore(confirmedScore) + confirmedLineSuffix(description);
}

bool isBenchLine(std::string_view line) { return line.starts_with(benchLinePrefix); }

bool isConfirmedLine(std::string_view line) { return line.starts_with(confirmedLinePrefix); }

float storedTopScore(double benchScore) { return static_cast<float>(benchScore + topScoreMargin); }

// A real score of 0 is stored as 0.0001, which keeps it apart from the 0 that means no score.
std::optional<float> benchScoreOfStoredTop(float storedTop) {
    return storedTop > 0.0f ? std::optional<float>(storedTop - static_cast<float>(topScoreMargin)) : std::nullopt;
}

HillHeader readHillHeader(const std::string& path) {
    TokenReader reader = TokenReader::fromFile(path);
    HillHeader header;
    // The first token is dropped whatever it holds, so a header line in that place is not read.
    reader.readToken();  // the ";redcode" line
    for (int i = 1; i < hillHeaderTokens; ++i) readHillHeaderToken(header, reader.readToken());
    return header;
}

float storedTopScoreOf(const std::vector<std::string>& lines) {
    float topScore = 0.0f;
    for (const std::string& line : lines) {
        // A "(none)" line reads as 0 and is stored as 0.0001, while a file without a bench line
        // stays at 0.
        if (isBenchLine(line)) topScore = storedTopScore(readNumber(benchField(line)));
    }
    return topScore;
}

ReinsertionHeader reinsertionHeaderOf(const std::vector<std::string>& lines, double topScore) {
    ReinsertionHeader header{{}, topScore};
    for (const std::string& line : lines) {
        if (std::optional<std::string> origin = originOfLine(line)) header.origin = std::move(*origin);
        if (isBenchLine(line)) header.benchScore = readNumber(benchField(line));
    }
    return header;
}

// With least at 150, a score of 149.9995 is taken and 149.99 is not.
bool reinsertionReaches(double benchScore, double least) { return !(benchScore + reinsertionTolerance < least); }

std::optional<float> chartBenchScoreOf(const std::vector<std::string>& lines) {
    std::optional<float> score;
    for (const std::string& line : lines) {
        if (!isBenchLine(line)) continue;
        // strtof needs a terminated string, and the copy also stops it from reading past the six
        // characters.
        const std::string field(benchField(line));
        char* end = nullptr;
        const float value = std::strtof(field.c_str(), &end);
        // When strtof finds no number it leaves end at the start, so a later "(none)" line keeps
        // the score found before it.
        if (end != field.c_str()) score = value;
    }
    return score;
}

std::string warriorNameIn(const std::string& text) {
    TokenReader reader(text);
    while (!reader.atEnd()) {
        // The first ";name" line ends the search even when its name is empty, whereas
        // warriorNameOf goes on to the next.
        if (std::optional<std::string> name = nameOfLine(reader.readLine())) return *name;
    }
    return {};
}

std::string warriorNameOf(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (std::optional<std::string> name = nameOfLine(line); name && !name->empty()) return *name;
    }
    return {};
}

std::optional<std::string> originOfLine(std::string_view line) {
    if (!line.starts_with(originLinePrefix)) return std::nullopt;
    return std::string(line.substr(originLinePrefix.size()));
}

std::optional<std::int32_t> generationOfLine(std::string_view line) {
    if (!line.starts_with(generationLinePrefix)) return std::nullopt;
    return readInt32(line.substr(generationLinePrefix.size()));
}

std::optional<float> confirmedScoreOfLine(const std::string& line, const std::string& description) {
    const std::string suffix = confirmedLineSuffix(description);
    if (!isConfirmedLine(line) || !line.ends_with(suffix)) return std::nullopt;
    // In ";confirmed (x)" the prefix and suffix share one blank, so the length is 14 - 11 - 4 =
    // -1, which wraps to npos. The value is then "(x)", which the check below rejects.
    const std::string value = line.substr(confirmedLinePrefix.size(), line.size() - confirmedLinePrefix.size() - suffix.size());
    char* end = nullptr;
    const float read = std::strtof(value.c_str(), &end);
    // The whole value must be a number, so "200x" gives nothing. An empty value needs its own test
    // because end then already points at the terminator.
    if (value.empty() || *end != '\0') return std::nullopt;
    return read;
}

}  // namespace tessaro
