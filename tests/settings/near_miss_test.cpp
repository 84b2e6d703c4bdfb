// Tests of the warnings about Tessaro.ini lines that nearly match a label: a table of lines that
// warn and lines that do not, line numbers and the warning's words, the examples' own files, and
// a line warned about once per run.
#include <gtest/gtest.h>


#include "settings/near_miss.h"
#include "support/temp_dir.h"

namespace tessaro {
namespace {

using Lines = std::vector<std::string>;

TEST(NearMiss, LinesThatWarnAndLinesThatDoNot) {
    struct Case {
        const char* line;
        const char* label;  // nullptr: no warning
    };
    const Case cases[] = {
        // A blank short, a letter off, another letter case, no padding at all.
        {"coresize  :80", "coresize   :"},
        {"hilsize    :10", "hillsize   :"},
        {"author    :Jane Doe", "author     :"},
        {"CORESIZE   :80", "coresize   :"},
        {"hillsize:10", "hillsize   :"},
        {"name:Evo", "name       :"},
        {"evorounds  :50", "evo rounds :"},
        {"Hill Rounds:100", "hill rounds:"},
        {"max.cycle  :800", "max. cycle :"},
        {"EnableBnch :1", "EnableBench:"},
        {"\tSoupSize  :100", "SoupSize   :"},
        {"\"authr      :Smith, John\"", "author     :"},
        {"mutaton    :1", "Mutation   :"},
        // Two letters off a key word of six letters or more; one off a shorter one.
        {"corsiz     :80", "coresize   :"},
        {"threshhold :5", "threshold  :"},
        {"nam        :Evo", "name       :"},
        {"spx        :10", "spl        :"},
        // The closest label wins: "hill save" is nearer than "hillsize".
        {"hill sav   :1", "hill save  :"},
        // Labels, comments and other lines stay silent.
        {"coresize   :80", nullptr},
        {"hillsize   :  10", nullptr},
        {"name       : Evo", nullptr},
        {"; Mutation", nullptr},
        {";coresize  :80", nullptr},
        {"  ; hillsize :10", nullptr},
        {"", nullptr},
        {"coresize 80", nullptr},
        {"nothing like a label:3", nullptr},
        {"corsz      :80", nullptr},     // three letters off
        {"nmae       :Evo", nullptr},    // "name" is short: two letters off is too far
        {"x:1", nullptr},
        {"http://example.org/", nullptr},
        {"hillsize   ,:10", nullptr},    // the comma ends the token before its colon
    };
    for (const Case& c : cases) {
        const std::vector<NearMiss> misses = findNearMisses(std::string(c.line) + "\r\n");
        if (c.label == nullptr) {
            EXPECT_TRUE(misses.empty()) << c.line << " -> " << (misses.empty() ? "" : misses[0].label);
            continue;
        }
        ASSERT_EQ(misses.size(), 1u) << c.line;
        EXPECT_EQ(misses[0].label, c.label) << c.line;
        EXPECT_EQ(misses[0].text, c.line);
        EXPECT_EQ(misses[0].lineNumber, 1);
    }
}

TEST(NearMiss, TheWarningNamesTheLineItsTextAndTheLabel) {
    std::string text = "\xEF\xBB\xBF; settings\r\n";
    for (int n = 2; n <= 13; ++n) text += "; line " + std::to_string(n) + "\r\n";
    text += "coresize  :80\r\nhillsize   :10\nhilsize    :10";
    const std::vector<NearMiss> misses = findNearMisses(text);
    ASSERT_EQ(misses.size(), 2u);
    EXPECT_EQ(nearMissWarning(misses[0]),
              "Tessaro.ini line 14: 'coresize  :80' is not read; did you mean 'coresize   :'?");
    EXPECT_EQ(nearMissWarning(misses[1]),
              "Tessaro.ini line 16: 'hilsize    :10' is not read; did you mean 'hillsize   :'?");
}

TEST(NearMiss, TheExamplesSettingsGiveNoWarning) {
    for (const char* example : {"nano", "tiny", "standard"}) {
        const std::string text =
            testsupport::readBytes(std::string(TESSARO_SOURCE_DIR "/examples/") + example + "/Tessaro.ini");
        ASSERT_FALSE(text.empty()) << example;
        EXPECT_TRUE(findNearMisses(text).empty()) << example << ": " << findNearMisses(text)[0].text;
    }
}

// A re-read warns only about lines it has not warned about before, by their text: a line that
// moved keeps its silence, an edited line is new.
TEST(NearMiss, EachLineTextIsWarnedAboutOncePerRun) {
    NearMissWarnings warnings;
    EXPECT_EQ(warnings.newWarnings("coresize  :80\r\n"),
              (Lines{"Tessaro.ini line 1: 'coresize  :80' is not read; did you mean 'coresize   :'?"}));
    EXPECT_EQ(warnings.newWarnings("coresize  :80\r\n"), Lines{});
    EXPECT_EQ(warnings.newWarnings("; moved\r\ncoresize  :80\r\ncoresize  :800\r\n"),
              (Lines{"Tessaro.ini line 3: 'coresize  :800' is not read; did you mean 'coresize   :'?"}));
    EXPECT_EQ(warnings.newWarnings(""), Lines{});
}

}  // namespace
}  // namespace tessaro
