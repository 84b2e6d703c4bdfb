// The candidate file tmp.red compared byte for byte with fixtures: header, bench line, templates,
// optimizer constants and the instruction line format; plus the writer over the run's context.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "app/evolver.h"
#include "app/evolver_adapters.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "warrior/candidate_file_writer.h"
#include "warrior/optimizer_constants.h"
#include "warrior/vocabulary.h"

namespace {

using namespace tessaro;
namespace fs = std::filesystem;

using testsupport::readBytes;

// Missing parent folders are made first, because an ofstream creates the file but not the
// directories above it. Opening it truncates, so a second call on the same path replaces the
// contents, which the tests that rewrite optimi.ini depend on. Binary mode keeps the mix of \n and
// \r\n exactly as the test spells it.
void writeBytes(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// An unreadable fixture comes back as an empty string, so a wrong name shows up as a text mismatch
// and not as an open error.
std::string fixture(const std::string& name) {
    return readBytes(fs::path(TESSARO_SOURCE_DIR) / "tests/warrior/fixtures" / name);
}

// GoogleTest builds a new object of this type for every test, so settings, constants and the
// random source start afresh each time. Members are initialised in declaration order: scratch has
// to stand before dir, which copies its path.
struct CandidateFileWriter : ::testing::Test {
    testsupport::TempDir scratch{"tessaro_candidate"};
    fs::path dir = scratch.path();
    Settings settings;
    Warrior candidate{4};
    OptimizerConstants constants;
    RandomSource random{17};

    // Positions count from 1, and an instruction's fields are opcode entry, A mode, A value, B
    // mode and B value. So {13, 3, -5, 1, 12} at position 2 is written as "add.ab # -5 ,$ 12".
    void SetUp() override {
        settings.warriorType = "94nop";
        settings.warriorName = " Evo";  // a blank after the label's colon is kept
        settings.warriorAuthor = "Tess Aro";
        candidate.at(1) = Instruction{1, 1, 0, 7, 0};
        candidate.at(2) = Instruction{13, 3, -5, 1, 12};
        candidate.at(3) = Instruction{50, 1, -1, 1, -2};
        candidate.at(4) = fillerInstruction;
        candidate.origin = "Paper 41";
    }

    // Tests change the members first and then call this. The time is a fixed text so that whole
    // files can be compared with fixtures. Constants and random live in the fixture, so a second
    // call in the same test continues from the state the first one left.
    std::string write(int strategy) {
        writeCandidateFile(CandidateFileInput{settings, 41, candidate, strategy, "01:02:03 04-05-2026", constants,
                                              random, dir.string()});
        return scratch.read("tmp.red");
    }

    // The two templates differ on purpose: the front one has bare \n, an empty middle line and no
    // final line end, the back one has \r\n throughout.
    void embeddingTemplates() {
        writeBytes(dir / "files/embfront.txt", "; front 1\n\n; front 3");
        writeBytes(dir / "files/embback.txt", "; back 1\r\n; back 2\r\n");
    }
};

TEST_F(CandidateFileWriter, PaperCandidateWithoutBenchmarking) {
    EXPECT_EQ(write(1), fixture("candidate_paper.red"));
}

TEST_F(CandidateFileWriter, BenchmarkingAddsTheBenchScoreLine) {
    settings.enableBench = 1;
    EXPECT_EQ(write(1), fixture("candidate_paper_bench.red"));
}

// Embedding is on and both template files exist, so the strategy passed, 2 instead of 1, is what
// has to keep the templates out.
TEST_F(CandidateFileWriter, ScannerWithEmbeddingGetsNoTemplates) {
    embeddingTemplates();
    settings.embedding = 1;
    candidate.origin = "Scanner 41";
    EXPECT_EQ(write(2), fixture("candidate_scanner_embedding.red"));
}

TEST_F(CandidateFileWriter, PaperWithEmbeddingGetsBothTemplatesEveryLineEnded) {
    embeddingTemplates();
    settings.embedding = 1;
    EXPECT_EQ(write(1), fixture("candidate_paper_embedding.red"));
}

// The expected text is the fixture of the plain paper candidate, although both templates are on
// disk.
TEST_F(CandidateFileWriter, EmbeddingOtherThanOneMeansNoTemplates) {
    embeddingTemplates();
    settings.embedding = 2;
    EXPECT_EQ(write(1), fixture("candidate_paper.red"));
}

// Only the front template is created, with zero bytes. It still yields a blank line between the
// generation line and the first instruction, while the absent back template leaves "end" directly
// after the last instruction.
TEST_F(CandidateFileWriter, EmptyTemplateGivesOneEmptyLineAndMissingTemplateNothing) {
    writeBytes(dir / "files/embfront.txt", "");
    settings.embedding = 1;
    const std::string text = write(1);
    EXPECT_NE(text.find(";generation 0\r\n\r\nspl.b  $ 0 ,} 0\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("dat.f  $ 0 ,$ 0\r\nend\r\n"), std::string::npos) << text;
}

// The ini file mixes line ends, puts a blank before one name, and holds a fourth constant beyond
// the count of 3 as well as a key with a one-digit number. The ranges are at most one wide: with
// the upper bound excluded, as the next test shows, -3 to -2 can only give -3.
TEST_F(CandidateFileWriter, OptimizerModeWritesConstantsAndItsTemplate) {
    embeddingTemplates();
    settings.embedding = 2;
    settings.enableBench = 1;
    candidate.origin = "";
    writeBytes(dir / "optimi.ini",
               "No of const: 3\nOpt01  name:step\nOpt01   min:5\nOpt01   max:5\n"
               "Opt02  name: gap\r\nOpt02   min:-3\nOpt02   max:-2\nOpt03  name:far\nOpt03   min:0\n"
               "Opt03   max:0\nOpt04  name:unused\nOpt1   name:not a key\n");
    writeBytes(dir / "files/optimi.txt", "\ndat.f $ step, $ gap");
    EXPECT_EQ(write(9), fixture("candidate_optimizer.red"));
}

// The first pass reads the range 0 to 10; after it the ini file is replaced by one without keys,
// so the other 299 passes must still find the name and range in constants. The collected lines
// must be exactly those for 0 to 9: the maximum is never drawn, and a value kept from the first
// pass would leave the set with a single line.
TEST_F(CandidateFileWriter, OptimizerValuesPersistBetweenReadsAndAreDrawnAfresh) {
    writeBytes(dir / "optimi.ini", "No of const:1\nOpt01  name:x\nOpt01   min:0\nOpt01   max:10\n");
    writeBytes(dir / "files/optimi.txt", "");
    std::set<std::string> lines;
    for (int i = 0; i < 300; ++i) {
        const std::string text = write(9);
        const auto at = text.find("x EQU ");
        ASSERT_NE(at, std::string::npos);
        lines.insert(text.substr(at, text.find("\r\n", at) - at));
        if (i == 0) writeBytes(dir / "optimi.ini", "a comment, and nothing else\n");  // keys absent: kept
    }
    std::set<std::string> expected;
    for (int v = 0; v <= 9; ++v) expected.insert("x EQU  " + std::to_string(v));
    EXPECT_EQ(lines, expected);
}

TEST(CandidateOptimizerConstants, CountIsLimitedAndAMissingFileChangesNothing) {
    OptimizerConstants c;
    c.count = 2;
    c.constants[0] = {"a", 1, 2};
    readOptimizerConstants(c, "/nonexistent/optimi.ini");
    EXPECT_EQ(c.count, 2);
    EXPECT_EQ(c.constants[0].name, "a");

    const testsupport::TempDir scratch("tessaro_optimi");
    const fs::path file = scratch / "optimi.ini";
    // The count of 12.6 is cut to the limit of 10. Key numbers start at 1 and the array at 0, so
    // Opt10 fills constants[9].
    writeBytes(file, "No of const:12.6\nOpt10  name:ten\nOpt10   max:3.5\n");
    readOptimizerConstants(c, file.string());
    EXPECT_EQ(c.count, 10);
    EXPECT_EQ(c.constants[9].name, "ten");
    EXPECT_EQ(c.constants[9].maximum, 4);  // nearest, halves to even
    writeBytes(file, "No of const:-3\n");
    readOptimizerConstants(c, file.string());
    EXPECT_EQ(c.count, 0);

    // This test names only slots 0 and 9, yet ten lines are expected: the count decides how many
    // are written, not which slots have been filled.
    RandomSource random(1);
    c.count = 10;
    EXPECT_EQ(optimizerConstantLines(c, random).size(), 10u);
}

// The opcode text is padded to six characters and followed by a blank, which is why "jmn" has four
// blanks before its mode. Modes 9 and 10 print as "$", just like mode 1. The lowest int is spelled
// -2147483647 - 1 because 2147483648 does not fit an int literal.
TEST(CandidateInstructionLine, FormatTable) {
    struct Row {
        Instruction in;
        const char* text;
    };
    const Row rows[] = {
        {{1, 1, 0, 7, 0}, "spl.b  $ 0 ,} 0"},
        {{13, 3, -5, 1, 12}, "add.ab # -5 ,$ 12"},
        {{50, 8, 2147483647, 6, -2147483647 - 1}, "jmn    * 2147483647 ,{ -2147483648"},
        {fillerInstruction, "dat.f  $ 0 ,$ 0"},
        {{58, 9, 1, 10, -1}, "nop    $ 1 ,$ -1"},
        {{11, 2, 40, 5, -400}, "mov.i  @ 40 ,> -400"},
    };
    for (const Row& r : rows) EXPECT_EQ(formatInstructionLine(r.in), r.text);
}

TEST(CandidateFileOfTheRun, WritesTmpRedInTheWorkingDirectoryWithTheLocalTime) {
    const testsupport::TempDir scratch("tessaro_run");
    const fs::path dir = scratch.path();
    ScriptedConsole console;
    Evolver evolver(console, 5, dir.string());
    evolver.settings.warriorName = "E";
    evolver.run.speciesNumber = -3;
    evolver.candidate = Warrior(1);
    evolver.candidate.at(1) = fillerInstruction;
    evolver.candidate.generation = 12;
    evolver.candidate.origin = "soup 7";
    evolver.construction.strategy = 1;
    writeCandidateFile(evolver);
    const std::string text = scratch.read("tmp.red");
    // The clock makes a fixed text impossible, so the pattern fixes everything but the digits of
    // the time and the date, whose month comes first. regex_match must cover the whole file, so an
    // extra or missing line fails. The unset author still leaves a blank after its label.
    const std::regex layout(
        ";redcode-\r\n;name E -3\r\n;author \r\n;assert 1\r\n;evolved with -=< Tessaro >=-\r\n"
        ";evolved:[0-2][0-9]:[0-5][0-9]:[0-6][0-9] [01][0-9]-[0-3][0-9]-[0-9]{4}\r\n"
        ";origin soup 7\r\n;generation 12\r\ndat.f  \\$ 0 ,\\$ 0\r\nend\r\n");
    EXPECT_TRUE(std::regex_match(text, layout)) << text;
}

}  // namespace
