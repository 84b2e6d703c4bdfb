// Token-wise and line-wise reading of a text held in memory (a file's bytes or a string).
// One reader serves every such read: settings, state files, hill lists, headers, templates, simulator output.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tessaro {

// Reads a text one token or one line at a time.
//
// Token rules (readToken):
// - blanks and tabs before a token are skipped;
// - a token ends at a comma or at a line end (CR, LF or CR LF); the comma or line end is
//   consumed; blanks and tabs inside the token and at its end are kept;
// - a token whose first character is a double quote runs to the next double quote; both
//   quotes are dropped, blanks and tabs after the closing quote are skipped and a following
//   comma or line end is consumed; a double quote later in a token is an ordinary character;
//   an opening quote without a closing one on its line ends at the line end, so one stray
//   quote never swallows the lines after it;
// - a token holds at most maxTokenLength characters; further characters up to the token's
//   end are dropped;
// - reading at the end of the text yields an empty token.
//
// Line rule (readLine): a line is everything up to LF, without the LF and without a CR
// directly before it; the last line need not end with a line end. At the end of the text
// an empty line is returned.
class TokenReader {
public:
    static constexpr std::size_t maxTokenLength = 4096;

    explicit TokenReader(std::string text) : text_(std::move(text)) {}

    // A reader over the bytes of a file; a missing or unreadable file reads as empty.
    static TokenReader fromFile(const std::string& path);

    std::string readToken();
    std::string readLine();

    // True when every byte has been consumed.
    bool atEnd() const { return pos_ >= text_.size(); }

private:
    bool atLineEnd() const;
    void skipBlanks();
    // Consumes CR, LF or CR LF when one stands at the current position.
    void consumeLineEnd();

    std::string text_;
    std::size_t pos_ = 0;
};

}  // namespace tessaro
