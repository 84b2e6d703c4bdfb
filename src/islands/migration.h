// Migration between islands: when an island sends its best warrior, what the migrant carries, and
// how a migrant that arrived becomes the next candidate of its new island.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "islands/island_messages.h"
#include "warrior/instruction.h"

namespace tessaro {

struct HillEntry;

// True when the admission just counted (admissionsSinceMigration of them since the last
// migration) is the one after which the island sends its best warrior: every `migrate`
// admissions; never when migrate is 0 or less.
bool migrationDue(std::int32_t admissionsSinceMigration, std::int32_t migrate);

// The species number in a resident's name: its last word (Evo 37 gives 37); 0 without one.
std::int32_t speciesOfName(const std::string& residentName);

// The migrant of hill place 1, whose file text has been read: from island `fromIsland`.
Migrant migrantOf(const HillEntry& best, const std::string& fileText, int fromIsland);

// The origin a migrant's candidate carries: "Migrant island 2 species 37".
std::string migrantOrigin(const Migrant& migrant);

// The console line of a migration: "Island 2 sends Evo 37 to island 3".
std::string migrationLine(const Migrant& migrant, int toIsland);

// The migrant's instructions as a candidate of evoLen instructions with its origin and its
// generation kept; nothing when its file holds no instruction line of the evolver's form.
std::optional<Warrior> migrantCandidate(const Migrant& migrant, std::int32_t evoLen);

}  // namespace tessaro
