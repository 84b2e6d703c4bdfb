// Start-up of a run: opening lines, settings, restored state, the hill list bootstrap and the
// vocabulary ranges, in that order, leaving the Evolver ready for the first hill cycle.
#pragma once

#include <string>
#include <vector>

namespace tessaro {

struct Evolver;

// The two lines printed first.
inline constexpr const char* startMessage = "Evolution has started.";
inline constexpr const char* patienceMessage = "It may take a while until you see first results.";
// Written after a configuration error's messages, just before the wait for a key, so that the
// user knows why the program has not ended yet and how to end it.
inline constexpr const char* configurationErrorKeyMessage = "Press any key to end the program";

// Restores the run state from the working directory: topScore from topscore.red (only when
// enableBench is on), totalEvolutionCycles from evo.ini, and returns the names of warrior.ini.
std::vector<std::string> restoreState(Evolver& evolver);

class Console;

// Reads Tessaro.ini (in settingsDir) into evolver.settings and checks it: the failing checks'
// messages, then the settings tessaro-mars would refuse in every fight and a simulator program
// that cannot be started (unless the evolver already has a runner); without a readable
// Tessaro.ini only the line that says so. Empty when the settings are valid. A line that nearly
// matches a label gets its warning on the console.
std::vector<std::string> settingsErrors(Evolver& evolver);

// The end of a start that found configuration errors: each one written, then a key waited for.
void endOnConfigurationErrors(Console& console, const std::vector<std::string>& errors);

// Runs the start-up sequence. A line of Tessaro.ini that nearly matches a label gets its warning
// first; an island's start lines follow the opening two. Returns false after a configuration
// error: the messages of settingsErrors have been printed, one per line (for the program's own
// single run also when the directory holds islands), a key has been waited for,
// and nothing has been written; the program then ends with a non-zero exit status. Returns true
// with the settings, run state, candidate buffer, ranges and hill list ready.
bool startUp(Evolver& evolver);

}  // namespace tessaro
