// What the islands send each other: a migrant (a copy of a hill's best warrior) and the report an
// island sends to island 1 for the run's overview, each as a self-contained byte string.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

// The best warrior of an island, on its way to the next one.
struct Migrant {
    int fromIsland = 0;
    std::int32_t species = 0;     // its species number on the sending island
    std::string name;             // its name there (Evo 37)
    std::int32_t generation = 0;
    std::string text;             // its Redcode file
};

// An island's top score at a moment (seconds since the epoch).
struct ProgressPoint {
    std::int64_t time = 0;
    float topScore = 0.0f;
};

// The state of one island after start-up, after each admission and when it stops.
struct IslandReport {
    int island = 0;
    std::string machine;
    std::int32_t hillAge = 0;
    std::int64_t cycles = 0;       // total evolution cycles, as evo.ini has them
    std::int64_t admissions = 0;
    int threads = 0;               // fights the island runs at once
    std::int64_t migrantsFought = 0;    // migrants taken as candidates since the island started
    std::int64_t migrantsAdmitted = 0;  // ... and admitted to its hill
    float topScore = 0.0f;         // the best bench score so far, 0 before the first
    std::string bestName;          // the warrior of hill place 1 and its file
    std::string bestFile;
    bool stopped = false;          // the island's run has ended
    bool failed = false;           // ... because of an error
    // topscore.red, sent when its score changed since the last report.
    std::optional<std::string> topWarrior;
    // The top scores recorded since the last report.
    std::vector<ProgressPoint> progress;
};

std::string encodeMigrant(const Migrant& migrant);
std::optional<Migrant> decodeMigrant(std::string_view bytes);

std::string encodeReport(const IslandReport& report);
std::optional<IslandReport> decodeReport(std::string_view bytes);

}  // namespace tessaro
