// Loading the hill from warrior.ini and the warriors' header lines, and rewriting warrior.ini.
// Header lines are read by the hill's rule (warrior/warrior_header.h).
#include "hill/hill_store.h"

#include "platform/console.h"
#include "platform/files.h"
#include "text/token_reader.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

// A name or author the file does not give stays as the entry had it.
void loadHeader(HillEntry& entry, const std::string& dir) {
    HillHeader header = readHillHeader(pathInWorkDir(dir, entry.fileName));
    if (header.name) entry.residentName = std::move(*header.name);
    if (header.author) entry.residentAuthor = std::move(*header.author);
    // Unlike name and author, these three are overwritten on every load, so nothing from an
    // earlier resident of the place remains in them.
    entry.origin = std::move(header.origin);
    entry.generation = header.generation;
    entry.benchScore = header.benchScore;
}

}  // namespace

std::vector<std::string> residentOrigins(const Hill& hill) {
    std::vector<std::string> origins;
    // The capacity test keeps place() in range, since its at() throws past the last slot.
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
        // The body runs before the end test, so an empty list still performs one read, for place
        // 1.
        do {
            std::string name = reader.readToken();
            // Names past the capacity are read and dropped. Places between hillSize and the
            // capacity do get a file name, but no header is loaded for them.
            if (place <= Hill::kCapacity) hill.place(place).fileName = std::move(name);
            ++place;
        } while (!reader.atEnd());
    }
    // hillSize must not exceed the capacity, or place() throws.
    for (int place = 1; place <= hillSize; ++place) {
        HillEntry& entry = hill.place(place);
        loadHeader(entry, dir);
        // Tests the entry, not the header: a name kept from an earlier load, even "N/A", brings no
        // new message.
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

bool saveHillList(const Hill& hill, const std::string& dir) {
    std::string text;
    // The whole list is built in memory first, so the file is replaced in one call. A place
    // without a file name becomes an empty line.
    for (int place = 1; place <= hill.size; ++place) text += hill.place(place).fileName + "\r\n";
    return replaceFile(pathInWorkDir(dir, hillListFileName), text);
}

}  // namespace tessaro
