// The stages of an island in the driver: a migrant taken as the candidate, the migration and the
// report after an admission, the first report, and the last one when the island stops. On a
// plain run (no island session) each does nothing.
#pragma once

namespace tessaro {

struct Evolver;

// In place of building a candidate: a migrant that has arrived becomes this cycle's candidate.
// True when one did.
bool migrantStage(Evolver& evolver);

// After an admission's status page: counts the admission, sends a copy of hill place 1 to the
// next island when migrate admissions have passed since the last migration, and reports to island 1.
void islandAdmissionStage(Evolver& evolver);

// Before the first hill cycle: the island's state as it starts, for the overview.
void islandStartStage(Evolver& evolver);

// After the run stopped and its soup was saved, before the stop lines: the island's last report;
// an island that failed asks every island to stop first. Island 1 then waits until every island
// has stopped; its keyboard still stops them meanwhile.
void islandStoppedStage(Evolver& evolver, bool failed);

class Console;
class IslandSession;

// An island that ended before its run began (a configuration error, a directory it cannot
// lock): the stop of every island, its last report, and on island 1 the wait for the others.
void islandEndedEarly(IslandSession& session, Console& console);

}  // namespace tessaro
