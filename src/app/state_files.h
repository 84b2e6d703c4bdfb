// The small state files of a working directory: age.ini (species number), evo.ini (total
// evolution cycles), the top bench score in topscore.red, and the start-up read and bootstrap of warrior.ini.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/run_state.h"
#include "hill/hill_store.h"
#include "warrior/candidate_file_writer.h"

namespace tessaro {

inline constexpr const char* ageFileName = "age.ini";
inline constexpr const char* evoFileName = "evo.ini";
inline constexpr const char* botTemplateName = "bot.red";

// The warrior file masks: "*.red", "*.war", "*.rc" and their upper-case forms, in that order.
std::vector<std::string> warriorMasks();

// The top score stored in dir/topscore.red by the top score's rule (storedTopScoreOf): its last
// ";benchscore " value plus 0.0001; 0 when the file or the line is missing.
float readTopScore(const std::string& dir);

// The first number of dir/evo.ini plus 1, rounded; 1 for a missing or empty file.
std::int32_t readTotalEvolutionCycles(const std::string& dir);

// The names of dir/warrior.ini, one token each, until the end of the file; an empty line
// is an empty name. A missing or empty file gives no names.
std::vector<std::string> readHillListNames(const std::string& dir);

// File name of the starting warrior of hill place n: "bot", n, ".red".
std::string starterWarriorName(std::int32_t place);

// Completes the hill list up to hillSize names: the names read are kept in order, places
// count + 1 to hillSize get starting warriors, each a CR LF copy of dir/files/bot.red (one
// empty line when the template is missing or empty), and warrior.ini is rewritten with one
// name per line. The warriors are written before the list, so the list never names a file
// that was not made. Returns the name of the first file that could not be written (nothing more
// is written then), empty when all were. The template is read from templateDir/files/bot.red when
// a template directory is given (an island's is its run's working directory), else from dir.
std::string bootstrapHillList(const std::string& dir, const std::vector<std::string>& names, std::int32_t hillSize,
                              const std::string& templateDir = {});

// Reads age.ini (missing: 0), writes back the number + 1 rounded, and sets speciesNumber to
// the number written minus 1. Called at the start of every hill cycle. False when age.ini could
// not be written (speciesNumber is set all the same).
bool advanceSpeciesNumber(const std::string& dir, RunState& run);

// Replaces evo.ini with totalEvolutionCycles. Called at every admission. False when it failed.
bool saveTotalCycles(const std::string& dir, const RunState& run);

}  // namespace tessaro
