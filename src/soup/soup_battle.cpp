// Soup battles and the soup step. The draws come in a fixed order (cell, neighbour, random warriors,
// mutation) so that a seeded run breeds the same soup every time.
#include "soup/soup_battle.h"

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

// An occupied cell returns before anything is drawn, so the number of draws a battle takes depends
// on which cells are already filled.
void fillWhenEmpty(SoupBattleContext& context, std::int32_t number) {
    if (isOccupied(context.soup, number)) return;
    context.soup.cell(number) = makeRandomWarrior(number, context.random, context.settings);
}

}  // namespace

void soupBattle(SoupBattleContext& context) {
    Soup& soup = context.soup;
    // The length comes from the candidate buffer, which is itself overwritten by a cell below, so
    // cells and buffer must keep the same length.
    const std::int32_t evoLen = context.candidate.length();
    const std::int32_t a = randomCell(soup, context.random);
    const std::int32_t b = pickNeighbour(soup, a, context.random);
    fillWhenEmpty(context, a);
    fillWhenEmpty(context, b);

    const std::string first(soupBattleFirstFile);
    const std::string second(soupBattleSecondFile);
    const std::string firstText = cellFileText(soup.cell(a), evoLen);
    const std::string secondText = cellFileText(soup.cell(b), evoLen);
    overwriteFile(joinPath(context.workDir, first), firstText);
    overwriteFile(joinPath(context.workDir, second), secondText);
    // The runner may take the two files from memory: they hold exactly these bytes.
    const KnownFile known[] = {{first, firstText}, {second, secondText}};
    const BattleResult result = runBattle(context.runner, context.soupCommand, context.settings.maxProcesses,
                                          std::nullopt, first, second, known);

    // With soupWins 10, 45 wins and 30 losses give 15 and a is the parent; 45 and 40 give 5, so b
    // is, although a won more often.
    const bool aIsParent = result.wins - result.losses >= context.settings.soupWins;
    context.candidate = soup.cell(aIsParent ? a : b);
    mutateCandidate(context.candidate, context.random, context.settings);
    // Only the copy was mutated, so the parent's cell stays as it fought. On a grid b can equal a,
    // and that cell is then replaced by its own mutated copy.
    soup.cell(aIsParent ? b : a) = context.candidate;
}

bool soupStepChosen(const Settings& settings, RandomSource& random) {
    return settings.mutation != 0 && random.uniform() < settings.mutSelect;
}

SoupStepResult soupStep(SoupBattleContext& context) {
    SoupStepResult result;
    // The counter is the reported battle count; a soupIter of 0 or less fights none.
    for (; result.battles < context.settings.soupIter; ++result.battles) soupBattle(context);
    const std::int32_t x = randomCell(context.soup, context.random);
    // The battles still count here, but the buffer holds the last battle's offspring, not an
    // offered candidate.
    if (!isOccupied(context.soup, x)) return result;
    context.candidate = context.soup.cell(x);
    const std::int32_t changes = mutateCandidate(context.candidate, context.random, context.settings);
    // Too few changes leave the mutated copy in the buffer; cell x is untouched either way.
    result.candidateReady = changes >= context.settings.minChanges;
    return result;
}

}  // namespace tessaro
