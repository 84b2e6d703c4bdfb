// Soup battles and the soup step. The draws come in a fixed order (cell, neighbour, random warriors,
// mutation) so that a seeded run breeds the same soup every time.
#include "soup/soup_battle.h"

#include <algorithm>

#include "settings/settings.h"
#include "battle/battle.h"
#include "battle/battle_runner.h"
#include "platform/files.h"
#include "soup/cell_file.h"
#include "soup/mutation.h"
#include "soup/neighbours.h"
#include "soup/soup.h"

namespace tessaro {

namespace {

// Draws from the random source only when the cell is empty, so the soup's occupancy decides how
// many draws come before the mutation.
void fillWhenEmpty(SoupBattleContext& context, std::int32_t number) {
    if (isOccupied(context.soup, number)) return;
    const Warrior warrior = makeRandomWarrior(number, context.random, context.settings);
    copyCandidateToCell(warrior, context.soup, number);
}

}  // namespace

void copyCellToCandidate(const Soup& soup, std::int32_t number, Warrior& candidate) {
    const SoupCell& cell = soup.cell(number);
    // The count comes from the candidate, which must already have its evoLen lines; the cell may
    // have room for more, and those extra lines are not copied.
    std::copy_n(cell.instructions.begin(), candidate.instructions.size(), candidate.instructions.begin());
    candidate.origin = cell.origin;
    candidate.generation = cell.generation;
}

void copyCandidateToCell(const Warrior& candidate, Soup& soup, std::int32_t number) {
    SoupCell& cell = soup.cell(number);
    // Copies over the existing lines without resizing, so the cell must have room for at least the
    // candidate's length; lines beyond that keep their old content.
    std::copy(candidate.instructions.begin(), candidate.instructions.end(), cell.instructions.begin());
    cell.origin = candidate.origin;
    cell.generation = candidate.generation;
}

void soupBattle(SoupBattleContext& context) {
    Soup& soup = context.soup;
    const std::int32_t evoLen = context.candidate.length();
    const std::int32_t a = randomCell(soup, context.random);
    // On a grid b can equal a: both battle files then hold the same warrior, and its mutated copy
    // replaces it in the one cell.
    const std::int32_t b = pickNeighbour(soup, a, context.random);
    fillWhenEmpty(context, a);
    fillWhenEmpty(context, b);

    const std::string first(soupBattleFirstFile);
    const std::string second(soupBattleSecondFile);
    // Taken after both fills, so a warrior just created for an empty cell is already in the text.
    const std::string firstText = cellFileText(soup.cell(a), evoLen);
    const std::string secondText = cellFileText(soup.cell(b), evoLen);
    overwriteFile(joinPath(context.workDir, first), firstText);
    overwriteFile(joinPath(context.workDir, second), secondText);
    // The runner may take the two files from memory: they hold exactly these bytes.
    const KnownFile known[] = {{first, firstText}, {second, secondText}};
    const BattleResult result = runBattle(context.runner, context.soupCommand, context.settings.maxProcesses,
                                          std::nullopt, first, second, known);

    // With soupWins 10, 60 wins and 50 losses give 10 and a is the parent; 59 wins give 9 and b
    // is.
    const bool aIsParent = result.wins - result.losses >= context.settings.soupWins;
    copyCellToCandidate(soup, aIsParent ? a : b, context.candidate);
    // Mutates the working copy, so the parent's own cell stays as it was. The count of changes is
    // not used: even an unchanged copy takes the other cell.
    mutateCandidate(context.candidate, context.random, context.settings);
    copyCandidateToCell(context.candidate, soup, aIsParent ? b : a);
    context.evolutionCycles += 1;
}

bool soupStep(SoupBattleContext& context) {
    for (std::int32_t battle = 0; battle < context.settings.soupIter; ++battle) soupBattle(context);
    const std::int32_t x = randomCell(context.soup, context.random);
    // Leaves before the mutation pass, so after at least one battle the candidate still holds the
    // last battle's offspring. The caller must go by the result, not by the candidate's content.
    if (!isOccupied(context.soup, x)) return false;
    copyCellToCandidate(context.soup, x, context.candidate);
    const std::int32_t changes = mutateCandidate(context.candidate, context.random, context.settings);
    return changes >= context.settings.minChanges;
}

}  // namespace tessaro
