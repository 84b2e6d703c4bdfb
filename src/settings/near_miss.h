// Lines of Tessaro.ini that are not read but nearly match a label (a blank short, a letter off,
// another letter case), and the warnings about them, each line warned about once per run.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// One line that is ignored although it probably means a setting.
struct NearMiss {
    int lineNumber = 0;      // 1-based
    std::string text;        // the line without its line end
    std::string_view label;  // the label it probably means
};

// The lines whose first token holds a ':', does not begin with ';' and is no label, but whose key
// word (the token up to its first ':') equals a label's key word when blanks and letter case are
// ignored, or differs from it by one letter (an insertion, a deletion or a change; two letters for
// key words of six letters or more). The closest label is named; of equally close ones the first
// in the key table. A UTF-8 byte-order mark at the start of the text is skipped, as the read does.
std::vector<NearMiss> findNearMisses(std::string_view settingsText);

// "Tessaro.ini line 14: 'coresize  :80' is not read; did you mean 'coresize   :'?"
std::string nearMissWarning(const NearMiss& miss);

// The warnings of a run: each line text is warned about the first time it is seen, at start-up or
// at a later re-read of the file, and never again.
class NearMissWarnings {
public:
    // The warnings for the near misses of this text not warned about before.
    std::vector<std::string> newWarnings(std::string_view settingsText);

private:
    std::set<std::string> warned_;
};

}  // namespace tessaro
