// The island stages over the run's Evolver: what an island reports (its counters, its best
// warrior, its new top scores and topscore.red when that changed) and its migrants.
#include "app/island_stages.h"

#include <chrono>
#include <thread>

#include "app/evolver.h"
#include "islands/migration.h"
#include "platform/files.h"
#include "platform/console.h"

namespace tessaro {

namespace {

IslandReport islandReport(Evolver& evolver, bool stopped, bool failed) {
    IslandLink& link = evolver.island;
    IslandReport report;
    report.island = link.session->island();
    report.machine = link.session->machine();
    report.hillAge = evolver.run.speciesNumber;
    report.cycles = evolver.run.totalEvolutionCycles;
    report.admissions = evolver.progress.admissions;
    report.threads = evolver.settings.threads;
    report.migrantsFought = link.migrantsFought;
    report.migrantsAdmitted = link.migrantsAdmitted;
    const float top = evolver.run.topScore;
    report.topScore = evolver.run.shownTopScore().value_or(0.0f);
    if (evolver.hill.size >= 1) {
        report.bestName = evolver.hill.place(1).residentName;
        report.bestFile = evolver.hill.place(1).fileName;
    }
    report.stopped = stopped;
    report.failed = failed;
    if (top > 0.0f && top != link.reportedTopScore) {
        if (std::optional<std::string> text = readFileBytes(pathInWorkDir(evolver.workDir, topScoreFileName))) {
            report.topWarrior = std::move(text);
            link.reportedTopScore = top;
        }
    }
    const std::vector<ProgressRow>& rows = evolver.progress.rows;
    for (std::size_t i = link.reportedRows; i < rows.size(); ++i) {
        if (rows[i].topScore) report.progress.push_back(ProgressPoint{rows[i].time, *rows[i].topScore});
    }
    link.reportedRows = rows.size();
    return report;
}

}  // namespace

bool migrantStage(Evolver& evolver) {
    IslandSession* session = evolver.island.session;
    if (session == nullptr) return false;
    evolver.island.candidateIsMigrant = false;
    const std::optional<Migrant> migrant = session->takeMigrant();
    if (!migrant) return false;
    std::optional<Warrior> candidate = migrantCandidate(*migrant, evolver.settings.evoLen);
    if (!candidate) return false;
    evolver.candidate = std::move(*candidate);
    // Written as plain instructions: no embedding around it, no optimizer template in its place.
    evolver.construction.strategy = 0;
    evolver.island.candidateIsMigrant = true;
    evolver.island.migrantsFought += 1;
    return true;
}

void islandAdmissionStage(Evolver& evolver) {
    IslandLink& link = evolver.island;
    if (link.session == nullptr) return;
    if (link.candidateIsMigrant) link.migrantsAdmitted += 1;
    link.admissionsSinceMigration += 1;
    if (migrationDue(link.admissionsSinceMigration, evolver.settings.migrate) && evolver.hill.size >= 1) {
        link.admissionsSinceMigration = 0;
        const HillEntry& best = evolver.hill.place(1);
        if (std::optional<std::string> text = readFileBytes(pathInWorkDir(evolver.workDir, best.fileName))) {
            const Migrant migrant = migrantOf(best, *text, link.session->island());
            link.session->sendMigrant(migrant);
            link.session->sendNote(migrationLine(migrant, link.session->island() % link.session->islands() + 1));
        }
    }
    link.session->sendReport(islandReport(evolver, false, false));
}

void islandStartStage(Evolver& evolver) {
    if (evolver.island.session == nullptr) return;
    evolver.island.session->sendReport(islandReport(evolver, false, false));
}

namespace {

// Island 1 waits for every island's last report; a q meanwhile (after island 1 itself ended on
// an error) still stops the others.
void waitForEveryIsland(IslandSession& session, Console& console) {
    if (!session.isFirst()) return;
    while (!session.allStopped()) {
        // Keys are read only until a stop is asked, so that the key for the final wait is left.
        if (!session.stopRequested()) console.pollKey();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

}  // namespace

void islandStoppedStage(Evolver& evolver, bool failed) {
    IslandSession* session = evolver.island.session;
    if (session == nullptr) return;
    // An island that stops on an error (a file it cannot write, failing simulator runs) stops the run.
    if (failed) session->requestStop();
    session->sendReport(islandReport(evolver, true, failed));
    waitForEveryIsland(*session, evolver.console);
}

void islandEndedEarly(IslandSession& session, Console& console) {
    IslandReport report;
    report.island = session.island();
    report.machine = session.machine();
    report.stopped = true;
    report.failed = true;
    session.requestStop();
    session.sendReport(report);
    waitForEveryIsland(session, console);
}

}  // namespace tessaro
