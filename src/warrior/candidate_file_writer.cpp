// The candidate file tmp.red: header comments, optional templates, the instruction lines and "end".
// Templates are copied line by line, each line ended anew, so a last line without a line end is ended too.
#include "warrior/candidate_file_writer.h"

#include "platform/files.h"
#include "text/number_format.h"
#include "warrior/vocabulary.h"
#include "warrior/warrior_header.h"

namespace tessaro {

namespace {

// Strategy 2 goes without the embedding templates; strategy 9 replaces the candidate's
// instructions with constants and a template.
constexpr int scannerStrategy = 2;
constexpr int optimizerStrategy = 9;

// The lines of a template in files/; an existing empty file gives one empty line.
void appendTemplate(std::vector<std::string>& lines, const std::string& directory, std::string_view name) {
    const std::string path = joinPath(joinPath(directory, filesDirName), name);
    // Existence is tested first because an empty list gains a line below, which a missing template
    // must not contribute.
    if (!fileExists(path)) return;
    std::vector<std::string> templateLines = readLines(path);
    if (templateLines.empty()) templateLines.emplace_back();
    lines.insert(lines.end(), templateLines.begin(), templateLines.end());
}

}  // namespace

// formatPlain adds no leading blank, so the single blanks here are the only separators: values 5
// and -3 end up as "5 ," and, after the B-mode, " -3".
std::string formatInstructionLine(const Instruction& instruction) {
    std::string line(opcodeText(instruction.opcode));
    line += ' ';
    line += modeText(instruction.aMode);
    line += ' ';
    line += formatPlain(instruction.aValue);
    line += " ,";
    line += modeText(instruction.bMode);
    line += ' ';
    line += formatPlain(instruction.bValue);
    return line;
}

// The input is const, but constants and random are references: in optimizer mode a call overwrites
// the former and advances the latter, so a repeated call can give other lines.
std::vector<std::string> candidateFileLines(const CandidateFileInput& input) {
    const Settings& settings = input.settings;
    std::vector<std::string> lines;
    lines.push_back(";redcode-" + settings.warriorType);
    lines.push_back(";name " + settings.warriorName + " " + formatPlain(input.speciesNumber));
    lines.push_back(";author " + settings.warriorAuthor);
    lines.push_back(";assert 1");
    lines.push_back(";evolved with -=< Tessaro >=-");
    lines.push_back(";evolved:" + std::string(input.stamp));
    lines.push_back(originLine(input.candidate.origin));
    lines.push_back(generationLine(input.candidate.generation));
    if (settings.enableBench != 0) lines.emplace_back(unbenchedLine);

    const std::string& templates = input.templateDirectory.empty() ? input.directory : input.templateDirectory;
    // Only the value 1 turns embedding on; optimizer mode is wrapped in both templates too.
    const bool embed = settings.embedding == 1 && input.strategy != scannerStrategy;
    if (embed) appendTemplate(lines, templates, "embfront.txt");
    if (input.strategy == optimizerStrategy) {
        // optimi.ini lies directly in the template directory, not under files/, and must be read
        // before the lines are drawn from its constants. The candidate's instructions are not
        // written in this branch, though its origin and generation already stand in the header.
        readOptimizerConstants(input.constants, joinPath(templates, "optimi.ini"));
        for (std::string& line : optimizerConstantLines(input.constants, input.random)) {
            lines.push_back(std::move(line));
        }
        appendTemplate(lines, templates, "optimi.txt");
    } else {
        for (const Instruction& instruction : input.candidate.instructions) {
            lines.push_back(formatInstructionLine(instruction));
        }
    }
    if (embed) appendTemplate(lines, templates, "embback.txt");
    // Redcode assemblers stop at "end", so the back template has to come before it.
    lines.push_back("end");
    return lines;
}

std::optional<std::string> writeCandidateFile(const CandidateFileInput& input) {
    // The lines are complete before the file is touched, so optimizer draws are spent even when
    // the write fails. Output goes to directory, even when templates come from templateDirectory.
    std::string bytes = joinLinesCrLf(candidateFileLines(input));
    if (!overwriteFile(joinPath(input.directory, candidateFileName), bytes)) return std::nullopt;
    return bytes;
}

}  // namespace tessaro
