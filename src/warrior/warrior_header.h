// The header lines at the top of a warrior file (";name", ";author", ";origin", ";generation",
// ";benchscore", ";confirmed"): how they are written, and the rule by which each use reads them
// back. The rules differ on purpose, each fitting its use: the hill looks only at a file's first
// tokens, the top score and re-insertion read the number of a bench line's six characters (a
// missing line is 0 for the one and the top score for the other), and the progress picture shows
// only a bench line that holds a number.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessaro {

inline constexpr std::string_view nameLinePrefix = ";name ";
inline constexpr std::string_view authorLinePrefix = ";author ";
inline constexpr std::string_view originLinePrefix = ";origin ";
inline constexpr std::string_view generationLinePrefix = ";generation ";
inline constexpr std::string_view benchLinePrefix = ";benchscore ";
inline constexpr std::string_view confirmedLinePrefix = ";confirmed ";

// The bench line of a warrior not benchmarked yet.
inline constexpr std::string_view unbenchedLine = ";benchscore (none)";

// Writing.

// ";origin " and the origin.
std::string originLine(std::string_view origin);
// ";generation " and the generation in plain decimal.
std::string generationLine(std::int32_t generation);
// The score as a bench line holds it: the console's text cut or padded with blanks to six characters.
std::string benchScoreField(float benchScore);
// The line that stands for ";benchscore ..." after a benchmark: the score's six characters, then
// " (", the bench directory's leaf, a blank, the rounds and " rounds)".
std::string benchLineText(float benchScore, const std::string& benchDirLeaf, int hillRounds);
// The line of a confirmed score: ";confirmed ", the score as on the console, " (", the
// confirmation's description, ")".
std::string confirmedLineText(float confirmedScore, const std::string& description);

bool isBenchLine(std::string_view line);
bool isConfirmedLine(std::string_view line);

// The top score as the run keeps it: the best bench score plus 0.0001, so that a newcomer with
// the same score does not replace the top warrior.
float storedTopScore(double benchScore);
// The best bench score itself, without the 0.0001; nothing when the stored top score is 0 (none).
std::optional<float> benchScoreOfStoredTop(float storedTop);

// Reading, one rule per use.

// The hill entry's rule: among the file's first twelve tokens (a token ends at a comma or a line
// end, blanks before it skipped), the first standing for the ";redcode" line, the last of each kind
// wins: ";name " and ";author " give the rest of the token, ";origin " too, ";generation " its
// number, ";benchscore " the number of its next six characters ("(none)" is 0). Origin, generation
// and bench score are empty or 0 without a line, name and author unset.
struct HillHeader {
    std::optional<std::string> name;
    std::optional<std::string> author;
    std::string origin;
    std::int32_t generation = 0;
    float benchScore = 0.0f;
};
HillHeader readHillHeader(const std::string& path);

// The top score's rule: the number of the six characters after ";benchscore " of the last whole
// line that starts with it, as the run stores it (storedTopScore); 0 without such a line.
float storedTopScoreOf(const std::vector<std::string>& lines);

// Re-insertion's rule for a species file: the rest of the last ";origin " line (empty without
// one) and the number of the six characters after the last ";benchscore " ("(none)" is 0); a file
// without a bench line counts as holding the top score.
struct ReinsertionHeader {
    std::string origin;
    double benchScore = 0.0;
};
ReinsertionHeader reinsertionHeaderOf(const std::vector<std::string>& lines, double topScore);
// Whether re-insertion takes a file of that bench score when it takes none below least: it may
// fall short of least by up to 0.001.
bool reinsertionReaches(double benchScore, double least);

// The progress picture's rule: the value strtof reads from the six characters after the last
// ";benchscore " line that holds a number there; nothing when none does ("(none)" holds none).
std::optional<float> chartBenchScoreOf(const std::vector<std::string>& lines);
// The name in a warrior's text as the pages show it: the rest of its first line that starts with
// ";name", trimmed of blanks and tabs; empty when it has none.
std::string warriorNameIn(const std::string& text);
// The name of the progress picture's top warrior: the rest of the first line that starts with
// ";name" and gives a name once trimmed (a ";name" line of blanks is passed over); empty when none does.
std::string warriorNameOf(const std::vector<std::string>& lines);

// The soup cell file's rule, line by line: the rest of a ";origin " line, the number of a
// ";generation " line; nothing for any other line.
std::optional<std::string> originOfLine(std::string_view line);
std::optional<std::int32_t> generationOfLine(std::string_view line);

// The score of a ";confirmed " line whose description is the given one; nothing for any other
// line, or when its score is no number.
std::optional<float> confirmedScoreOfLine(const std::string& line, const std::string& description);

}  // namespace tessaro
