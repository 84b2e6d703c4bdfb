// One island's part of the run's traffic: its number, and the hub that carries what it sends and
// holds what arrives for it. Cheap to hold; the hub outlives every session.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "islands/island_hub.h"
#include "islands/island_messages.h"

namespace tessaro {

class IslandSession {
public:
    IslandSession(IslandHub& hub, int island) : hub_(hub), island_(island) {}

    // This island's number, 1 to islands().
    int island() const { return island_; }
    int islands() const { return hub_.islands(); }
    // Islands of the run on this machine, this one included.
    int islandsOnMachine() const { return hub_.islandsOnMachine(); }
    const std::string& machine() const { return hub_.machine(); }
    // Island 1 holds the console, prints the other islands' lines and waits for them at the end.
    bool isFirst() const { return island_ == 1; }
    // The first island of its process reads that process's keys and stop signals.
    bool readsKeys() const { return island_ == hub_.firstIsland(); }

    // A copy of the best warrior for the next island of the ring (the last sends to island 1).
    void sendMigrant(const Migrant& migrant) { hub_.sendMigrant(island_ % hub_.islands() + 1, migrant); }
    // The migrant that arrived last and has not been taken yet (a newer one replaces it).
    std::optional<Migrant> takeMigrant() { return hub_.takeMigrant(island_); }

    void sendReport(const IslandReport& report) { hub_.sendReport(report); }
    // An error for island 1's console, shown there prefixed with this island ("Island 3: ...").
    void sendError(std::string_view line) { hub_.sendLine(errorLine(line)); }
    // A note for island 1's console, shown as it is (the line of a migration).
    void sendNote(std::string_view line) { hub_.sendLine(std::string(line)); }

    // Asks every island to stop at its next safe point (the key q, a stop signal, an error).
    void requestStop() { hub_.requestStop(); }
    bool stopRequested() const { return hub_.stopRequested(); }
    // Island 1: true once every island has sent its last report.
    bool allStopped() const { return hub_.allStopped(); }

private:
    std::string errorLine(std::string_view line) const {
        return isFirst() ? std::string(line) : "Island " + std::to_string(island_) + ": " + std::string(line);
    }

    IslandHub& hub_;
    const int island_;
};

}  // namespace tessaro
