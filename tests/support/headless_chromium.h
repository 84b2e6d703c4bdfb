// Pages looked at in headless Chromium: a checking page in a temporary directory loads the page
// under test in frames, inspects it once laid out and writes what it found as "key=value" lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace tessaro::testsupport {

// The first of Debian's chromium and its usual other names found on PATH; empty when none is.
inline std::string findChromium() {
    for (const char* name : {"chromium", "chromium-browser", "google-chrome", "google-chrome-stable"}) {
        const std::string command = std::string("command -v ") + name + " > /dev/null 2>&1";
        if (std::system(command.c_str()) == 0) return name;
    }
    return {};
}

// A test that needs Chromium: skipped with a message when none is installed, failed in CI
// (where it is installed on purpose).
class ChromiumTest : public ::testing::Test {
protected:
    void SetUp() override {
        chromium_ = findChromium();
        if (!chromium_.empty()) return;
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") FAIL() << "no Chromium found in CI (apt-get install chromium)";
        GTEST_SKIP() << "no Chromium found on PATH (Debian: apt-get install chromium); the page is not checked";
    }

    // Writes the checking page as checkPage in dir, opens it in headless Chromium with access to
    // the files beside it, and returns the text its script put in <pre id="out"> (as text: the
    // dump's &lt; &gt; &amp; read back).
    std::string inspect(const TempDir& dir, const std::string& checkPage, const std::string& html) const {
        dir.write(checkPage, html);
        std::string command = chromium_ +
                              " --headless --disable-gpu --disable-quic --no-first-run --disable-background-networking"
                              " --disable-component-update --disable-sync --allow-file-access-from-files"
                              " --virtual-time-budget=10000 --user-data-dir='" +
                              dir.file("profile") + "'";
        if (geteuid() == 0) command += " --no-sandbox";
        command += " --dump-dom 'file://" + dir.file(checkPage) + "' > '" + dir.file("dom.txt") + "' 2> '" +
                   dir.file("chromium.err") + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << dir.read("chromium.err");
        const std::string dom = dir.read("dom.txt");
        const std::string open = "<pre id=\"out\">";
        const std::size_t start = dom.find(open);
        const std::size_t end = dom.find("</pre>", start);
        if (start == std::string::npos || end == std::string::npos) return dom;
        return unescaped(dom.substr(start + open.size(), end - start - open.size()));
    }

private:
    static std::string unescaped(std::string text) {
        for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"},
                                                {"&nbsp;", " "}, {"&amp;", "&"}}) {
            for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
                text.replace(at, entity.size(), character);
        }
        return text;
    }

    std::string chromium_;
};

// The value of the first "key=value" line of a report; "(missing)" when there is none.
inline std::string reportValue(const std::string& report, const std::string& key) {
    std::smatch m;
    const std::regex line("(^|\\n)" + key + "=([^\\n]*)");
    return std::regex_search(report, m, line) ? m[2].str() : "(missing)";
}

// The values of every "key=value" line of a report with that key, in order.
inline std::vector<std::string> reportValues(const std::string& report, const std::string& key) {
    std::vector<std::string> values;
    const std::regex line("(^|\\n)" + key + "=([^\\n]*)");
    for (std::sregex_iterator it(report.begin(), report.end(), line), end; it != end; ++it) values.push_back((*it)[2].str());
    return values;
}

}  // namespace tessaro::testsupport
