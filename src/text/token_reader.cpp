// Token and line reading over an in-memory text, following the rules stated in token_reader.h.
// Only the reading position changes; the text itself is never modified.
#include "text/token_reader.h"

#include "platform/files.h"

namespace tessaro {

// Token and line reads move one shared position forward through text the reader owns, so they can
// be mixed and each continues where the last stopped. An empty result can also come from the
// middle of the text, as between two commas, so atEnd tells the end.
TokenReader TokenReader::fromFile(const std::string& path) {
    return TokenReader(readFileBytes(path).value_or(std::string()));
}

// Indexes without a bounds check, so atEnd is tested first, as the loops in readToken do.
bool TokenReader::atLineEnd() const {
    return text_[pos_] == '\r' || text_[pos_] == '\n';
}

void TokenReader::skipBlanks() {
    while (!atEnd() && (text_[pos_] == ' ' || text_[pos_] == '\t')) {
        ++pos_;
    }
}

void TokenReader::consumeLineEnd() {
    if (atEnd()) {
        return;
    }
    if (text_[pos_] == '\r') {
        ++pos_;
        if (!atEnd() && text_[pos_] == '\n') {
            ++pos_;
        }
    } else if (text_[pos_] == '\n') {
        ++pos_;
    }
}

std::string TokenReader::readToken() {
    std::string token;
    auto keep = [&token](char c) {
        // Only storing stops at the limit; the loops still advance, so the next read starts after
        // the whole long token.
        if (token.size() < maxTokenLength) {
            token.push_back(c);
        }
    };

    skipBlanks();
    if (atEnd()) {
        return token;
    }

    if (text_[pos_] == '"') {
        ++pos_;
        while (!atEnd() && text_[pos_] != '"' && !atLineEnd()) {
            keep(text_[pos_++]);
        }
        if (!atEnd() && text_[pos_] == '"') {
            ++pos_;
            skipBlanks();
            if (!atEnd() && text_[pos_] == ',') {
                ++pos_;
                return token;
            }
        }
        // Other text after the closing quote stays unread: "a" b,c gives a, then b, then c.
        consumeLineEnd();
        return token;
    }

    while (!atEnd() && text_[pos_] != ',' && !atLineEnd()) {
        keep(text_[pos_++]);
    }
    if (!atEnd() && text_[pos_] == ',') {
        ++pos_;
    } else {
        consumeLineEnd();
    }
    return token;
}

std::string TokenReader::readLine() {
    const std::size_t start = pos_;
    const std::size_t lf = text_.find('\n', pos_);
    std::size_t end;
    if (lf == std::string::npos) {
        end = text_.size();
        pos_ = text_.size();
    } else {
        end = lf;
        pos_ = lf + 1;
        // The test against start keeps an empty line from looking at a byte before this read. A CR
        // without LF stays in the line, although readToken ends there.
        if (end > start && text_[end - 1] == '\r') {
            --end;
        }
    }
    return text_.substr(start, end - start);
}

}  // namespace tessaro
