// Admission, replacement of the bottom place, round robin, ranking and the newcomer's record.
// The round robin draws all positions first, runs the fights in parallel and applies them in order.
#include "hill/admission.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "battle/battle_runner.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/random_source.h"
#include "text/number_format.h"
#include "warrior/candidate_file_writer.h"

namespace tessaro {

int chooseOpponent(int kothCount, int hillSize, RandomSource& random) {
    if (kothCount > 1 && kothCount <= hillSize) {
        return static_cast<int>(std::floor(random.uniform() * kothCount)) + 1;
    }
    return 1;
}

bool isAdmitted(const BattleResult& result, int threshold, int advance) {
    return result.wins - result.losses > advance && result.wins > threshold;
}

void admitCandidate(Hill& hill, const std::string& dir, const std::string& warriorName, int speciesNumber) {
    const int hillSize = hill.size;
    HillEntry& bottom = hill.place(hillSize);
    // A file that another place lists too (a hand-edited warrior.ini) stays: deleting it
    // would take that resident off the disk while the list still names it.
    bool listedElsewhere = false;
    for (int place = 1; place < hillSize; ++place) {
        listedElsewhere = listedElsewhere || hill.place(place).fileName == bottom.fileName;
    }
    if (!listedElsewhere) {
        deleteFile(pathInWorkDir(dir, bottom.fileName));
    }
    // The new name is the stem and the species number. When a file of that name is still
    // there (only after age.ini was set back), it is not overwritten: the newcomer takes
    // the first free name with a suffix "_2", "_3", ... instead, so no resident is lost.
    const std::string stem = warriorName + std::to_string(speciesNumber);
    std::string name = stem + ".red";
    for (int suffix = 2; fileExists(pathInWorkDir(dir, name)); ++suffix) {
        name = stem + "_" + std::to_string(suffix) + ".red";
    }
    bottom.fileName = name;
    renameFile(pathInWorkDir(dir, std::string(candidateFileName)), pathInWorkDir(dir, bottom.fileName));
}

void playRoundRobin(Hill& hill, const RoundRobinSetup& setup, BattleRunner& runner, RandomSource& random,
                    Console& console) {
    const int hillSize = hill.size;
    struct Pair {
        int a;
        int b;
    };
    std::vector<Pair> pairs;
    std::vector<BattleJob> jobs;
    for (int a = 2; a <= hillSize; ++a) {
        for (int b = 1; b < a; ++b) {
            const int position = drawFixedPosition(setup.simulator, random);
            pairs.push_back({a, b});
            jobs.push_back(makeBattleJob(setup.hillCommand, setup.simulator.maxProcesses, position,
                                         hill.place(a).fileName, hill.place(b).fileName));
        }
    }
    const std::vector<BattleResult> results = runBattles(runner, jobs, setup.width);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        HillEntry& first = hill.place(pairs[i].a);
        HillEntry& second = hill.place(pairs[i].b);
        const BattleResult& r = results[i];
        first.wins += r.wins;
        first.ties += r.ties;
        first.losses += r.losses;
        first.score += 3 * r.wins + r.ties;
        second.wins += r.losses;
        second.ties += r.ties;
        second.losses += r.wins;
        second.score += 3 * r.losses + r.ties;
        if (pairs[i].a == hillSize) {
            console.writeLine(first.residentName + '\t' + formatSigned(r.wins) + '\t' + formatSigned(r.ties) + '\t' +
                              formatSigned(r.losses) + '\t' + second.residentName);
        }
    }
}

void rankHill(Hill& hill, int hillFreeze) {
    for (int a = std::max(1, hillFreeze + 1); a <= hill.size; ++a) {
        for (int b = a + 1; b <= hill.size; ++b) {
            if (hill.place(a).score < hill.place(b).score) std::swap(hill.place(a), hill.place(b));
        }
    }
}

bool newcomerSurvived(const Hill& hill, const std::string& newWarriorFile) {
    return hill.place(hill.size).fileName != newWarriorFile;
}

void recordNewcomer(Hill& hill, const std::string& newWarriorFile, const std::string& origin, int generation,
                    float benchScore) {
    for (int place = 1; place <= hill.size; ++place) {
        HillEntry& entry = hill.place(place);
        if (entry.fileName != newWarriorFile) continue;
        entry.origin = origin;
        entry.generation = generation;
        entry.benchScore = benchScore;
    }
}

void resetHillStatistics(Hill& hill) {
    for (int place = 1; place <= hill.size; ++place) {
        HillEntry& entry = hill.place(place);
        entry.wins = entry.ties = entry.losses = entry.score = 0;
    }
}

}  // namespace tessaro
