// Finding the Tessaro.ini lines that nearly match a label: key words compared without blanks and
// letter case, by the number of single-letter edits between them.
#include "settings/near_miss.h"

#include <algorithm>
#include <cctype>

#include "platform/files.h"
#include "settings/settings.h"
#include "text/token_reader.h"

namespace tessaro {

namespace {

// Must equal the length of the labels in the key table and the constant of the same name in
// settings.cpp, or good lines would be reported as misses.
constexpr std::size_t labelLength = 12;
// Left in place, these three bytes would become part of the first token, and a correct label there
// would not match.
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The key word without blanks or tabs, in lower case.
std::string normalised(std::string_view keyWord) {
    std::string out;
    for (const char c : keyWord) {
        if (c == ' ' || c == '\t') continue;
        // The cast is needed because tolower is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    }
    return out;
}

// Single-letter insertions, deletions and changes that turn a into b.
std::size_t editDistance(std::string_view a, std::string_view b) {
    // One row of the usual distance table, overwritten for each letter of a: row[j] is the
    // distance from the letters of a handled so far to the first j letters of b. "coresze" to
    // "coresize" gives 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // Still the value of the previous row; it must be saved before it is overwritten, as
            // the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// An exact comparison, blanks and letter case included, just as the settings are read.
bool isLabel(std::string_view token) {
    if (token.size() < labelLength) return false;
    const std::string_view head = token.substr(0, labelLength);
    return std::any_of(settingKeys().begin(), settingKeys().end(),
                       [&](const SettingKey& key) { return key.label == head; });
}

// The label a non-label token probably means, or an empty view.
std::string_view probableLabel(std::string_view token) {
    const std::string keyWord = normalised(token.substr(0, token.find(':')));
    std::string_view best;
    std::size_t bestDistance = 0;
    for (const SettingKey& key : settingKeys()) {
        // Drops the label's closing ':', so "coresize   :" becomes "coresize".
        const std::string labelWord = normalised(key.label.substr(0, key.label.size() - 1));
        const std::size_t allowed = labelWord.size() >= 6 ? 2 : 1;
        // The lengths are unsigned, so the smaller is taken from the larger. Their difference is
        // the least number of edits possible, which lets hopeless labels skip the full comparison.
        const std::size_t apart = keyWord.size() > labelWord.size() ? keyWord.size() - labelWord.size()
                                                                    : labelWord.size() - keyWord.size();
        if (apart > allowed) continue;
        const std::size_t distance = editDistance(keyWord, labelWord);
        // The strict < keeps the earlier label when two are equally close.
        if (distance <= allowed && (best.empty() || distance < bestDistance)) {
            best = key.label;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace

std::vector<NearMiss> findNearMisses(std::string_view text) {
    if (text.substr(0, byteOrderMark.size()) == byteOrderMark) text.remove_prefix(byteOrderMark.size());
    std::vector<NearMiss> misses;
    int lineNumber = 0;
    for (const std::string& line : splitLines(text, FinalCr::Dropped)) {
        ++lineNumber;
        const std::string token = TokenReader(line).readToken();
        // The search for ':' comes first because it also rules out an empty token, on which
        // front() would be undefined.
        if (token.find(':') == std::string::npos || token.front() == ';' || isLabel(token)) continue;
        const std::string_view label = probableLabel(token);
        if (!label.empty()) misses.push_back({lineNumber, std::string(line), label});
    }
    return misses;
}

std::string nearMissWarning(const NearMiss& miss) {
    return std::string(settingsFileName) + " line " + std::to_string(miss.lineNumber) + ": '" + miss.text +
           "' is not read; did you mean '" + std::string(miss.label) + "'?";
}

std::vector<std::string> NearMissWarnings::newWarnings(std::string_view settingsText) {
    std::vector<std::string> warnings;
    for (const NearMiss& miss : findNearMisses(settingsText)) {
        // insert reports true only for a text not yet in the set. The line number plays no part: a
        // line that moves is not warned about again, while an edited one counts as new.
        if (warned_.insert(miss.text).second) warnings.push_back(nearMissWarning(miss));
    }
    return warnings;
}

}  // namespace tessaro
