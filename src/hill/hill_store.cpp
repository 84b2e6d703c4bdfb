// Loading the hill from warrior.ini and the warriors' header lines, and rewriting warrior.ini.
// Header lines are looked for among the first twelve tokens of each warrior file only.
#include "hill/hill_store.h"

#include "platform/console.h"
#include "platform/files.h"
#include "text/number_reader.h"
#include "text/token_reader.h"

namespace tessaro {

namespace {

// Moves the hill between disk and memory. loadHill first fills the places with file names from the
// list, then opens each warrior in use and lets readHeaderToken sort its comment lines into the
// entry's fields by prefix. Only the names go back through saveHillList; the other fields come
// from the warrior files at the next load.
bool startsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

void readHeaderToken(HillEntry& entry, const std::string& token) {
    if (startsWith(token, ";name ")) {
        entry.residentName = token.substr(6);
    } else if (startsWith(token, ";author ")) {
        entry.residentAuthor = token.substr(8);
    } else if (startsWith(token, ";origin ")) {
        entry.origin = token.substr(8);
    } else if (startsWith(token, ";generation ")) {
        entry.generation = readInt32(std::string_view(token).substr(12));
    } else if (startsWith(token, ";benchscore ")) {
        // Takes at most six characters after the prefix, so "123.4567" is read as 123.45. The
        // matched prefix ensures that position 12 exists.
        entry.benchScore = static_cast<float>(readNumber(std::string_view(token).substr(12, 6)));
    }
}

void loadHeader(HillEntry& entry, const std::string& dir) {
    TokenReader reader = TokenReader::fromFile(pathInWorkDir(dir, entry.fileName));
    reader.readToken();  // the ";redcode" line
    // A file without these lines thus ends with an empty origin and zeros, not with the values of
    // the place's former resident.
    entry.origin.clear();
    entry.generation = 0;
    entry.benchScore = 0.0f;
    for (int i = 0; i < 11; ++i) readHeaderToken(entry, reader.readToken());
}

}  // namespace

std::vector<std::string> residentOrigins(const Hill& hill) {
    std::vector<std::string> origins;
    // The bottom place is left out: size 20 gives 19 origins, size 0 or 1 none.
    for (int place = 1; place < hill.size && place <= Hill::kCapacity; ++place) {
        origins.push_back(hill.place(place).origin);
    }
    return origins;
}

void loadHill(Hill& hill, int hillSize, const std::string& dir, Console& console) {
    hill.size = hillSize;
    {
        TokenReader reader = TokenReader::fromFile(pathInWorkDir(dir, hillListFileName));
        int place = 1;
        do {
            std::string name = reader.readToken();
            // Names past the capacity are still read, to reach the end of the list, but dropped;
            // place() would throw for them.
            if (place <= Hill::kCapacity) hill.place(place).fileName = std::move(name);
            ++place;
        } while (!reader.atEnd());
    }
    // hillSize must not exceed kCapacity, or place() throws. It may be smaller than the list, and
    // the names beyond it then get no header data.
    for (int place = 1; place <= hillSize; ++place) {
        HillEntry& entry = hill.place(place);
        loadHeader(entry, dir);
        if (entry.residentName.empty()) {
            entry.residentName = "N/A";
            console.writeLine("Warrior:" + entry.fileName + " has no name");
        }
        if (entry.residentAuthor.empty()) {
            entry.residentAuthor = "N/A";
            console.writeLine("Warrior:" + entry.fileName + " has no author");
        }
    }
}

void saveHillList(const Hill& hill, const std::string& dir) {
    std::string text;
    // Names that loadHill read beyond size are not written, so a longer list shrinks to size
    // lines.
    for (int place = 1; place <= hill.size; ++place) text += hill.place(place).fileName + "\r\n";
    replaceFile(pathInWorkDir(dir, hillListFileName), text);
}

}  // namespace tessaro
