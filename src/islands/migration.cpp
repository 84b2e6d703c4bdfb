// Migrants: made from the best hill warrior's file, and read back into a candidate through the
// soup's reader of warrior files (the evolver's instruction lines).
#include "islands/migration.h"

#include <cstdlib>
#include <vector>

#include "hill/hill_store.h"
#include "platform/files.h"
#include "soup/cell_file.h"
#include "soup/soup.h"

namespace tessaro {

// Nothing is stored here: the caller keeps the count and must restart it after a migration, since
// a count at or above migrate answers true on every further call.
bool migrationDue(std::int32_t admissionsSinceMigration, std::int32_t migrate) {
    return migrate > 0 && admissionsSinceMigration >= migrate;
}

std::int32_t speciesOfName(const std::string& residentName) {
    // For "Evo 37" the last blank is at 3, so "37" is parsed; a name without a blank is parsed
    // whole, and one that ends in a blank gives 0.
    const std::size_t blank = residentName.find_last_of(' ');
    const std::string last = blank == std::string::npos ? residentName : residentName.substr(blank + 1);
    if (last.empty()) return 0;
    char* end = nullptr;
    const long number = std::strtol(last.c_str(), &end, 10);
    // The number counts only when strtol consumed the whole word, so "37b" gives 0 and not 37.
    return *end == '\0' ? static_cast<std::int32_t>(number) : 0;
}

Migrant migrantOf(const HillEntry& best, const std::string& fileText, int fromIsland) {
    // The values are matched to Migrant's fields by position, so reordering that struct means
    // reordering them here.
    return Migrant{fromIsland, speciesOfName(best.residentName), best.residentName, best.generation, fileText};
}

std::string migrantOrigin(const Migrant& migrant) {
    return "Migrant island " + std::to_string(migrant.fromIsland) + " species " + std::to_string(migrant.species);
}

std::string migrationLine(const Migrant& migrant, int toIsland) {
    return "Island " + std::to_string(migrant.fromIsland) + " sends " + migrant.name + " to island " +
           std::to_string(toIsland);
}

std::optional<Warrior> migrantCandidate(const Migrant& migrant, std::int32_t evoLen) {
    // The check of instruction 1 below needs a candidate with room for at least one instruction.
    if (evoLen < 1) return std::nullopt;
    const std::vector<std::string> lines = splitLines(migrant.text, FinalCr::Dropped);
    Warrior candidate(evoLen);
    readWarriorLines(lines, candidate, evoLen);
    if (candidate.at(1).opcode <= 0) return std::nullopt;
    // Set after the reading, so the migrant's origin and generation stand whatever
    // readWarriorLines left in these fields.
    candidate.origin = migrantOrigin(migrant);
    candidate.generation = migrant.generation;
    return candidate;
}

}  // namespace tessaro
