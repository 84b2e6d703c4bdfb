// Fuzz harness of the token reader: tokens and lines over any bytes, read token-wise, line-wise and
// mixed as the input's first byte chooses. Every read ends, progresses and keeps the rules' bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "text/token_reader.h"

using tessaro::TokenReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t lineEnds = 0;
    for (char c : text) lineEnds += c == '\n';

    TokenReader tokens(text);
    std::size_t reads = 0;
    while (!tokens.atEnd()) {
        const std::string token = tokens.readToken();
        FUZZ_CHECK(token.size() <= TokenReader::maxTokenLength);
        FUZZ_CHECK(token.find_first_of("\r\n") == std::string::npos);
        FUZZ_CHECK(++reads <= size);  // every read consumes at least one byte
    }
    FUZZ_CHECK(tokens.readToken().empty());

    TokenReader lines(text);
    reads = 0;
    while (!lines.atEnd()) {
        FUZZ_CHECK(lines.readLine().find('\n') == std::string::npos);
        FUZZ_CHECK(++reads <= lineEnds + 1);
    }
    FUZZ_CHECK(lines.readLine().empty());

    // Mixed: the bits of the first byte, then of the following ones, pick token or line.
    TokenReader mixed(text);
    reads = 0;
    while (!mixed.atEnd()) {
        const unsigned char choice = size > 0 ? static_cast<unsigned char>(text[(reads / 8) % size]) : 0;
        if ((choice >> (reads % 8)) & 1) {
            FUZZ_CHECK(mixed.readToken().size() <= TokenReader::maxTokenLength);
        } else {
            mixed.readLine();
        }
        FUZZ_CHECK(++reads <= size);
    }
    return 0;
}
