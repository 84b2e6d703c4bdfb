// The candidate file tmp.red: header comments, optional templates, the instruction lines and "end".
// Every hill warrior made by the evolver has this layout; the hill and the soup read it back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"
#include "platform/random_source.h"
#include "warrior/instruction.h"
#include "warrior/optimizer_constants.h"

namespace tessaro {

inline constexpr std::string_view candidateFileName = "tmp.red";

// The folder of the working directory that holds the run's templates (bot.red, embfront.txt,
// embback.txt, optimi.txt).
inline constexpr const char* filesDirName = "files";

// One instruction as written: opcode text (six characters), " ", A-mode, " ", A-value,
// " ,", B-mode, " ", B-value; values in plain decimal. No line end.
std::string formatInstructionLine(const Instruction& instruction);

// Everything the file is made of; the templates and optimi.ini are read from directory.
struct CandidateFileInput {
    const Settings& settings;
    std::int32_t speciesNumber;
    const Warrior& candidate;
    int strategy;                  // the cycle's strategy: 0 to 4, or 9 in optimizer mode
    std::string_view stamp;        // the text after ";evolved:": local time, a blank, local date
    OptimizerConstants& constants; // read afresh from optimi.ini in optimizer mode
    RandomSource& random;          // one draw per constant in optimizer mode
    std::string directory;         // the working directory
    // Where files/ and optimi.ini are read: directory when empty (an island's are its run's
    // working directory's).
    std::string templateDirectory = {};
};

// The lines of the candidate file, without line ends. A missing template contributes
// nothing; an existing empty one contributes one empty line.
std::vector<std::string> candidateFileLines(const CandidateFileInput& input);

// Writes the candidate buffer as tmp.red in the given directory; every line ends with CR LF.
// Returns the bytes written, nothing when the file could not be written. The file is written in
// place (over its old bytes, then cut to length) rather than replaced through a temporary file:
// it is rewritten every evolution cycle, is complete and closed before any fight reads it, and
// only becomes a hill warrior by a rename after that, so a rename per candidate would buy nothing
// but cost most of a nano cycle's time.
std::optional<std::string> writeCandidateFile(const CandidateFileInput& input);

}  // namespace tessaro
