// The hill: up to 1000 ranked places, loaded from warrior.ini and the warriors' header lines,
// and the rewrite of warrior.ini.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

class Console;

// The hill list in the working directory: one warrior file name per line, place 1 first.
inline constexpr const char* hillListFileName = "warrior.ini";
// The best benchmarked warrior so far, and the archive of surviving newcomers.
inline constexpr const char* topScoreFileName = "topscore.red";
inline constexpr const char* speciesDirName = "species";

struct HillEntry {
    std::string fileName;
    std::string residentName;
    std::string residentAuthor;
    std::string origin;
    int generation = 0;
    float benchScore = 0.0f;
    int wins = 0;
    int ties = 0;
    int losses = 0;
    int score = 0;
};

struct Hill {
    static constexpr int kCapacity = 1000;
    std::vector<HillEntry> slots = std::vector<HillEntry>(kCapacity);
    // Places in use: the run's hillSize, set by loadHill. Place size is the bottom one.
    int size = 0;

    // Places are numbered from 1 (the top) to size (the bottom).
    HillEntry& place(int number) { return slots.at(static_cast<std::size_t>(number - 1)); }
    const HillEntry& place(int number) const { return slots.at(static_cast<std::size_t>(number - 1)); }
};

// The origins of places 1 to size - 1: the residents a candidate in the bottom place meets.
std::vector<std::string> residentOrigins(const Hill& hill);

// Reads dir/warrior.ini into the file names of places 1, 2, ... and the header lines of places
// 1 to hillSize, which becomes the hill's size; prints "Warrior:<file> has no name" /
// "... has no author" for places that get the default "N/A".
void loadHill(Hill& hill, int hillSize, const std::string& dir, Console& console);

// Replaces dir/warrior.ini with the file names of places 1 to the hill's size, one per CR LF line.
// False when it failed; the old list is then left as it was.
bool saveHillList(const Hill& hill, const std::string& dir);

}  // namespace tessaro
