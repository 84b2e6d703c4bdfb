// Soup battles and the soup step: a cell fights a neighbour and the loser's cell takes a mutated copy
// of the winner; the step runs soupIter battles and then offers a mutated soup warrior as the candidate.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "battle/battle_command.h"
#include "platform/random_source.h"
#include "warrior/instruction.h"

namespace tessaro {

class BattleRunner;
struct Settings;
struct Soup;

// The battle files, rewritten for every soup battle and left in place.
inline constexpr std::string_view soupBattleFirstFile = "soupwar1.red";
inline constexpr std::string_view soupBattleSecondFile = "soupwar2.red";

// What soup battles work on. The candidate is their working copy.
struct SoupBattleContext {
    const Settings& settings;
    Soup& soup;
    Warrior& candidate;
    RandomSource& random;
    BattleRunner& runner;
    const BattleCommand& soupCommand;
    // The working directory, where the battle files are written and the fights run.
    std::string workDir;
};

// What a soup step did: whether it left a complete candidate in the buffer, and the battles it
// fought (each one an evolution cycle of the hill cycle).
struct SoupStepResult {
    bool candidateReady = false;
    std::int32_t battles = 0;
};

// One battle: a random cell a and a neighbour b (empty ones get a random warrior first) fight from
// the two battle files; when a's wins minus losses reach soupWins a is the parent, else b, and the
// other cell takes the parent's mutated copy.
void soupBattle(SoupBattleContext& context);

// Whether this evolution cycle takes a soup step: mutation is on and a fresh draw u is below
// mutSelect (no draw with mutation off).
bool soupStepChosen(const Settings& settings, RandomSource& random);

// soupIter battles, then a random cell's mutated copy in the candidate. The candidate is ready
// when that cell was occupied and the pass changed at least minChanges fields.
SoupStepResult soupStep(SoupBattleContext& context);

}  // namespace tessaro
