// Table tests of the token and line reader: blanks, commas, line ends, quotes, the length cap
// and the end of the text.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "text/token_reader.h"

namespace tessaro {
namespace {

// Every token up to the end of the text, read the way the settings reader does:
// at least one token, then until the end is reached after a token.
std::vector<std::string> allTokens(const std::string& text) {
    TokenReader reader(text);
    std::vector<std::string> tokens;
    // The check comes after the read, so empty text yields one empty token. A loop that tested
    // first would yield none.
    do {
        tokens.push_back(reader.readToken());
    } while (!reader.atEnd());
    return tokens;
}

struct TokenCase {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
};

// A comma or line end closes one token and is consumed with it. In "a,\r\nb" the comma closes the
// first token and the line end then closes an empty second one. Blanks after the last line end are
// still unread text, so they produce one more empty token. Quotes have a special role only at the
// start of a token.
TEST(TokenReader, FollowsTheTokenRules) {
    const TokenCase cases[] = {
        TokenCase{"empty text gives one empty token", "", {""}},
        TokenCase{"leading blanks and tabs skipped", " \t hillsize   :10\r\n", {"hillsize   :10"}},
        TokenCase{"inner and trailing blanks kept", "name       : Evo  \r\n", {"name       : Evo  "}},
        TokenCase{"comma ends a token", "author     :Smith, John\r\n", {"author     :Smith", "John"}},
        TokenCase{"LF, CR LF and lone CR end lines", "a\nb\r\nc\rd", {"a", "b", "c", "d"}},
        TokenCase{"blank line is an empty token", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        TokenCase{"comma right before line end", "a,\r\nb", {"a", "", "b"}},
        TokenCase{"whole line in quotes keeps its comma", "\"author     :Smith, John\"\r\nx",
                  {"author     :Smith, John", "x"}},
        TokenCase{"blanks after closing quote skipped, comma consumed", "\"a b\"  ,c", {"a b", "c"}},
        TokenCase{"quote later in a token is ordinary",
                  "mars       :\"C:\\my dir\\pmars\"\r\n", {"mars       :\"C:\\my dir\\pmars\""}},
        TokenCase{"text after a closing quote starts the next token", "\"ab\"cd\r\n", {"ab", "cd"}},
        TokenCase{"unclosed quote ends at its line end", "\"ab, c\r\nnext\r\n", {"ab, c", "next"}},
        TokenCase{"empty quotes give an empty token", "\"\"\r\nx", {"", "x"}},
        TokenCase{"trailing blanks after the last line", "a\r\n   ", {"a", ""}},
        TokenCase{"only blanks", "   ", {""}},
    };
    for (const TokenCase& c : cases) {
        EXPECT_EQ(allTokens(c.text), c.tokens) << c.name;
    }
}

// The part over the limit is skipped up to the comma. If it stayed in the reader, it would come
// back as further tokens and the count would exceed two.
TEST(TokenReader, CapsTokenAtMaximumLengthAndDropsTheRest) {
    const std::string longRun(5000, 'x');
    const std::vector<std::string> tokens = allTokens(longRun + ",next\r\n");
    // ASSERT ends the test here on a wrong count, so the indexing below cannot run past the
    // vector.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], std::string(TokenReader::maxTokenLength, 'x'));
    EXPECT_EQ(tokens[1], "next");

    // For a quoted token the skipped part runs through the closing quote, and the line end after
    // it is consumed as well.
    const std::vector<std::string> quoted = allTokens("\"" + longRun + "\"\r\nnext");
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[0].size(), TokenReader::maxTokenLength);
    EXPECT_EQ(quoted[1], "next");
}

// Reading at the end is allowed and changes nothing: it gives an empty token, and atEnd stays
// true.
TEST(TokenReader, ReadingPastTheEndGivesEmptyTokens) {
    TokenReader reader("only\r\n");
    EXPECT_EQ(reader.readToken(), "only");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.readToken(), "");
    EXPECT_EQ(reader.readToken(), "");
    EXPECT_TRUE(reader.atEnd());
}

TEST(TokenReader, AtEndOnlyAfterTheLastByte) {
    TokenReader reader("a\r\n\r\n");
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.readToken(), "a");
    // The blank second line is still unread, so the end is not reached until its empty token has
    // been taken.
    EXPECT_FALSE(reader.atEnd());
    EXPECT_EQ(reader.readToken(), "");
    EXPECT_TRUE(reader.atEnd());
}

struct LineCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// Lines differ from tokens in that commas, quotes and blanks are kept and a lone CR does not end a
// line. A final line end adds no empty line after it.
TEST(TokenReader, FollowsTheLineRules) {
    const LineCase cases[] = {
        LineCase{"empty text has no lines", "", {}},
        LineCase{"CR LF and LF", "a, b\r\nc\n", {"a, b", "c"}},
        LineCase{"last line without line end", "a\r\nb", {"a", "b"}},
        LineCase{"blanks and quotes kept", "  \"x\" \t\r\n", {"  \"x\" \t"}},
        LineCase{"empty lines", "\r\n\n", {"", ""}},
        LineCase{"lone CR is part of the line", "a\rb\r\n", {"a\rb"}},
    };
    for (const LineCase& c : cases) {
        TokenReader reader(c.text);
        std::vector<std::string> lines;
        // The check comes first here, unlike in allTokens, so empty text gives no lines at all.
        while (!reader.atEnd()) {
            lines.push_back(reader.readLine());
        }
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(TokenReader, ReadLineAtEndGivesEmptyLine) {
    TokenReader reader("x");
    EXPECT_EQ(reader.readLine(), "x");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_EQ(reader.readLine(), "");
}

// readToken consumes the comma but not the blank after it, so readLine returns " second" with its
// leading blank. Skipping blanks is left to the start of the next readToken.
TEST(TokenReader, TokensAndLinesMixOnOneReader) {
    TokenReader reader("  first, second\r\nwhole, line\r\n");
    EXPECT_EQ(reader.readToken(), "first");
    EXPECT_EQ(reader.readLine(), " second");
    EXPECT_EQ(reader.readLine(), "whole, line");
    EXPECT_TRUE(reader.atEnd());
}

TEST(TokenReader, FromFileReadsBytesAndMissingFileIsEmpty) {
    const std::string path = ::testing::TempDir() + "token_reader_test.ini";
    {
        // Binary mode keeps \r\n as written; text mode on Windows would turn it into \r\r\n. The
        // inner block closes the stream, so the bytes are on disk before the file is read.
        std::ofstream out(path, std::ios::binary);
        out << "hillsize   :10\r\nevo len    :20\r\n";
    }
    TokenReader reader = TokenReader::fromFile(path);
    EXPECT_EQ(reader.readToken(), "hillsize   :10");
    EXPECT_EQ(reader.readToken(), "evo len    :20");
    EXPECT_TRUE(reader.atEnd());
    std::remove(path.c_str());

    // A file that cannot be opened behaves like empty text and raises no error, so a caller cannot
    // tell the two apart through atEnd and readToken.
    TokenReader missing = TokenReader::fromFile(path + ".missing");
    EXPECT_TRUE(missing.atEnd());
    EXPECT_EQ(missing.readToken(), "");
}

}  // namespace
}  // namespace tessaro
