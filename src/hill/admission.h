// Admission of a candidate into the hill and the hill's changes after it: the opponent draw,
// the admission rule, replacing the bottom place, the round robin, ranking and the newcomer's record.
#pragma once

#include <string>

#include "battle/battle.h"
#include "hill/hill_store.h"

namespace tessaro {

class BattleRunner;
class Console;
class RandomSource;

// A place among the top kothCount when 1 < kothCount <= hillSize, otherwise place 1.
int chooseOpponent(int kothCount, int hillSize, RandomSource& random);

// wins - losses > advance and wins > threshold.
bool isAdmitted(const BattleResult& result, int threshold, int advance);

// Deletes the bottom place's file (unless another place lists it too), names the place
// warriorName + speciesNumber + ".red" (with "_2", "_3", ... before ".red" when a file of that
// name is still there) and moves tmp.red there, all inside the working directory dir.
// Failures are ignored.
void admitCandidate(Hill& hill, const std::string& dir, const std::string& warriorName, int speciesNumber);

// What the round robin needs besides the hill.
struct RoundRobinSetup {
    BattleCommand hillCommand;
    SimulatorParameters simulator;
    int width = 1;  // fights run at once; below 1 one per core
};

// Every pair (a, b), b < a, fights once, a named first. Positions are drawn in pair order before any
// fight runs, so the result does not depend on the width. Prints the bottom place's fights.
void playRoundRobin(Hill& hill, const RoundRobinSetup& setup, BattleRunner& runner, RandomSource& random,
                    Console& console);

// Exchange sort on score, descending, over places hillFreeze + 1 to the hill's size.
void rankHill(Hill& hill, int hillFreeze);

// True when the bottom place no longer holds newWarriorFile.
bool newcomerSurvived(const Hill& hill, const std::string& newWarriorFile);

// Every place holding newWarriorFile takes the candidate's origin, generation and bench score.
void recordNewcomer(Hill& hill, const std::string& newWarriorFile, const std::string& origin, int generation,
                    float benchScore);

// Wins, ties, losses and score of places 1 to the hill's size become 0.
void resetHillStatistics(Hill& hill);

}  // namespace tessaro
