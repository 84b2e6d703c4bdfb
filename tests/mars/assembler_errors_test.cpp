// Hostile and faulty warrior sources: each is refused with a message naming the fault,
// and assembly stays bounded in time and memory.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "mars/assembler.h"
#include "mars/command_line.h"

namespace {

// Feeds faulty sources to the assembler and checks the refusal, the wording of the messages and
// the limits on work and output. Sources go through assembleWarrior, whose diagnostics are read
// directly or turned into text by formatDiagnostics; the table of single faults also passes the
// result to the command line. The later tests compare whole printed texts, cap the number of
// messages and the length of a shown line, and separate warnings from errors. All of them use
// default MatchParameters, so the expected limits, such as 100 instructions, depend on those
// defaults.
struct ErrorCase {
    const char* title;
    std::string source;
    const char* message;  // part of the first error's text
};

// Skips warnings, because a source without an ;assert line also draws a warning that may stand
// before the error. With no error the result is empty, in which no expected message can be found,
// so the caller's check fails.
std::string firstError(const mars::AssemblyResult& result) {
    for (const auto& diagnostic : result.diagnostics) {
        if (diagnostic.isError) return diagnostic.text;
    }
    return {};
}

TEST(AssemblerErrors, EachFaultIsRefusedWithItsMessage) {
    std::string manyLines;
    // Each line has 28 bytes, so the source grows to 5.6 million bytes and must be refused for its
    // size.
    for (int i = 0; i < 200000; ++i) manyLines += " dat 0, 0 ; padding padding\n";
    std::string deepParentheses = " dat ";
    // The parentheses balance, which leaves the depth of 3000 as the only fault.
    deepParentheses.append(3000, '(').append("1").append(3000, ')').append("\n");
    // Several cases aim at one limit while staying clear of another. The EQU chain doubles 13
    // times, from a down to n, giving 8192 copies of "1+1", or 24576 tokens on one line where
    // 10000 are allowed. The nest around "k for 0" emits no statement, so only the count of
    // visited lines can stop its 100 million rounds. The redefined z is replaced by its text
    // first, so "z equ 2" reads as "1 equ 2" and the complaint is about '1'. The loop to 101 is
    // one instruction over the maximum.
    const ErrorCase cases[] = {
        {"unknown opcode", " foo 1, 2\n", "improper placement of token: '1'"},
        {"unknown mode", " mov %1, 2\n", "unexpected '%'"},
        {"unknown modifier", " mov.q 1, 2\n", "Unknown modifier 'q'"},
        {"undefined label", " jmp nowhere\n", "Undefined label or symbol: 'nowhere'"},
        {"label after the last instruction", " jmp foo\nfoo\n", "Undefined label or symbol: 'foo'"},
        {"missing operand", " mov\n", "Missing operand"},
        {"one operand where two are needed", " mov 1\n", "Incomplete operand at instruction 'MOV'"},
        {"three operands", " mov 1, 2, 3\n", "Improper placement of ','"},
        {"division by zero", " dat 1/0\n", "Division by zero"},
        {"remainder by zero", " dat 1%(2-2)\n", "Division by zero"},
        {"number beyond 32 bits", " dat 4294967296\n", "beyond 32 bits"},
        {"huge number", " dat 99999999999999999999999999\n", "beyond 32 bits"},
        {"product beyond 32 bits", " dat 65536*65536\n", "beyond 32 bits"},
        {"sum beyond 32 bits", " dat 4294967295+1\n", "beyond 32 bits"},
        {"recursive EQU", "a equ b\nb equ a+1\n dat a\n", "recursive EQU"},
        {"self-recursive EQU", "a equ a\n dat a\n", "recursive EQU"},
        {"EQU name defined again stands for its text", "z equ 1\nz equ 2\n dat z\n", "placement of token: '1'"},
        {"exponential EQU", "a equ b b\nb equ c c\nc equ d d\nd equ e e\ne equ f f\nf equ g g\ng equ h h\n"
                            "h equ i i\ni equ j j\nj equ k k\nk equ l l\nl equ m m\nm equ n n\nn equ 1+1\n dat a\n",
         "line too long"},
        {"FOR count too large", "i for 1000000000\n dat i\nrof\n", "FOR count 1000000000 too large"},
        {"nested FOR expansion too large", "i for 1000\nj for 1000\n dat i, j\nrof\nrof\n", "too many statements"},
        {"nested FOR emitting nothing", "i for 10000\nj for 10000\nk for 0\n dat 0\nrof\nrof\nrof\n",
         "FOR expansion too large"},
        {"FOR counter of several letters outside its FOR", "cnt for 2\n dat cnt\nrof\n dat cnt\n",
         "Undefined label or symbol: 'cnt'"},
        {"assigning to a label", "lab dat lab=3\n", "Bad expression"},
        {"FOR count naming a label further down", "first dat 0\n for later-first\n dat 1\n rof\nlater dat 0\n",
         "bad FOR count: Undefined label or symbol: 'later'"},
        {"ROF without FOR", " dat 0\n rof\n", "ROF without FOR"},
        {"bad FOR count", "i for nothing\n dat i\nrof\n", "bad FOR count"},
        {"false assertion", ";assert CORESIZE == 800\n dat 0\n", "Assertion in this line fails"},
        {"false assertion written with a blank", "; assert 0\n dat 0\n", "Assertion in this line fails"},
        {"'&' after digits in a FOR", "k for 2\n dat #6&k, 1\nrof\n", "Improper placement of '&'"},
        {"'&' after a parenthesis in a FOR", "k for 2\n dat (&k)\nrof\n", "Improper placement of '&'"},
        {"'&' after a mode in a FOR", "k for 2\n dat #&k\nrof\n", "Improper placement of '&'"},
        {"'&' after a blank in a FOR", "k for 1\n dat x &k\nrof\n", "Improper placement of '&'"},
        {"'&' after digits outside a FOR", " dat #6&k, 1\n", "Improper placement of '&'"},
        {"'&' after a parenthesis outside a FOR", " dat (&k)\n", "Improper placement of '&'"},
        {"'&' after a mode outside a FOR", " dat #&k\n", "Improper placement of '&'"},
        {"'&' in EQU text after digits", "k for 1\nv equ 6&k\n dat v\nrof\n", "Improper placement of '&'"},
        {"CURLINE in EQU text that comes after its use", " dat x\n dat x\nx equ CURLINE\n",
         "Undefined label or symbol: 'CURLINE'"},
        {"EQU text joining a counter, used outside any FOR", "w01 equ 7\npick equ w&n\n dat pick\n",
         "Improper placement of '&'"},
        {"too long", "i for 101\n dat i\nrof\n", "Too many instructions"},
        {"megabytes of source", manyLines, "source too large"},
        {"deep parentheses", deepParentheses, "nested too deeply"},
        {"unclosed parenthesis", " dat (1+2\n", "missing ')'"},
    };
    // The assertion case needs a default core size other than 800; with 800 its source would
    // assemble.
    mars::MatchParameters params;
    for (const auto& c : cases) {
        mars::AssemblyResult result = mars::assembleWarrior(c.source, params);
        EXPECT_FALSE(result.ok) << c.title;
        EXPECT_NE(firstError(result).find(c.message), std::string::npos)
            << c.title << ": got '" << firstError(result) << "'";
        // The text must be formatted here, before the result is moved into the shared pointer
        // below.
        std::string printed = mars::formatDiagnostics(result, "w.red");
        EXPECT_NE(printed.find("Error in w.red"), std::string::npos) << c.title << "\n" << printed;
        EXPECT_NE(printed.find("Number of errors:"), std::string::npos) << c.title;
        // The command line refuses it with exit status 3 and prints nothing on standard output.
        mars::CommandLineServices services;
        const auto assembled = std::make_shared<const mars::AssemblyResult>(std::move(result));
        // The loader hands back the assembled result for either file name, so no w.red has to
        // exist on disk. It captures the pointer by reference, which holds because the command
        // line runs within the same round of the loop.
        services.loadWarrior = [&](const std::string&, const mars::MatchParameters&, std::ostream&) { return assembled; };
        std::ostringstream out, err;
        EXPECT_EQ(mars::runMarsCommandLine({"-r", "1", "-F", "100", "w.red", "w.red"}, out, err, services), 3) << c.title;
        EXPECT_EQ(out.str(), "") << c.title;
    }
}

TEST(AssemblerErrors, DiagnosticsNameFileLineAndSourceText) {
    mars::MatchParameters params;
    mars::AssemblyResult result = mars::assembleWarrior(";assert 1\n dat 0\n dat 1/0\n", params);
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(mars::formatDiagnostics(result, "w.red"),
              "Error in w.red line 3: ' dat 1/0'\n        Division by zero\nNumber of errors: 1\n\n");
}

// A faulty line repeated by FOR (a fuzzed source) gave a message per repetition, megabytes of
// them; after a hundred the assembly ends with one more error, as the reference aborts.
TEST(AssemblerErrors, AHundredMessagesAtMost) {
    mars::MatchParameters params;
    // The first source repeats an error, the second a label redefinition, which is only a warning.
    // Both kinds count towards the cap, and the closing error makes even the second source fail.
    for (const char* source : {";assert 1\ni for 5000\n dat 1/0\nrof\n", ";assert 1\ni for 5000\nx dat 0\nrof\n"}) {
        mars::AssemblyResult result = mars::assembleWarrior(source, params);
        EXPECT_FALSE(result.ok) << source;
        // Stops the test on a wrong count, since back() below needs a list that is not empty. The
        // 101 are a hundred messages and the closing error.
        ASSERT_EQ(result.diagnostics.size(), 101u) << source;
        EXPECT_TRUE(result.diagnostics.back().isError);
        EXPECT_EQ(result.diagnostics.back().text, "Too many errors or warnings");
    }
    // Ninety-nine warnings are only warnings.
    mars::AssemblyResult fine = mars::assembleWarrior(";assert 1\ni for 50\nx dat 0\nrof\n", params);
    // The 50 instructions stay under the limit of 100, so nothing but the warnings could spoil the
    // result.
    EXPECT_TRUE(fine.ok);
}

// A fault inside a FOR body is reported at each repetition that reaches it, and the expansion
// goes on with the next line (the stray ROF or the undefined label after the block is still
// reported). END or a limit inside a body ends all expansion: no later repetition or line is
// read. The whole printed text is compared, so a message lost or repeated shows.
TEST(AssemblerErrors, AFaultInAForBodyGoesOnAndAStopThereEndsTheExpansion) {
    struct PrintedCase {
        const char* title;
        const char* source;
        const char* printed;
    };
    const PrintedCase cases[] = {
        {"EQU fault in a body, each repetition",
         ";assert 1\na equ a\ni for 2\n dat a\n dat i\nrof\n dat 7\n jmp nowhere\n",
         "Error in w.red line 4: ' dat a'\n        recursive EQU 'a'\n"
         "Error in w.red line 4: ' dat a'\n        recursive EQU 'a'\n"
         "Error in w.red line 8: ' jmp nowhere'\n        Undefined label or symbol: 'nowhere'\n"
         "Number of errors: 3\n\n"},
        {"bad count of a FOR inside a body: that block is skipped",
         ";assert 1\ni for 2\nj for nothing\n dat j\nrof\n dat i\nrof\n jmp nowhere\n",
         "Error in w.red line 3: 'j for nothing'\n        bad FOR count: Undefined label or symbol: 'nothing'\n"
         "Error in w.red line 3: 'j for nothing'\n        bad FOR count: Undefined label or symbol: 'nothing'\n"
         "Error in w.red line 8: ' jmp nowhere'\n        Undefined label or symbol: 'nowhere'\n"
         "Number of errors: 3\n\n"},
        {"EQU block holding a FOR that uses itself",
         ";assert 1\nblk equ i for 1\n equ dat i\n equ blk\n equ rof\n blk\n jmp nowhere\n",
         "Error in w.red line 6: ' blk'\n        recursive EQU 'blk'\n"
         "Error in w.red line 7: ' jmp nowhere'\n        Undefined label or symbol: 'nowhere'\n"
         "Number of errors: 2\n\n"},
        {"EQU fault in an EQU block used in a FOR body",
         ";assert 1\na equ a\nblk equ i for 2\n equ dat a\n equ dat i, k\n equ rof\nk for 2\n blk\nrof\n jmp nowhere\n",
         "Error in w.red line 8: ' blk'\n        recursive EQU 'a'\n"
         "Error in w.red line 8: ' blk'\n        recursive EQU 'a'\n"
         "Error in w.red line 10: ' jmp nowhere'\n        Undefined label or symbol: 'nowhere'\n"
         "Number of errors: 3\n\n"},
        {"END after a fault in a body: one repetition",
         ";assert 1\na equ a\ni for 3\n dat a\n end\nrof\n jmp nowhere\n",
         "Error in w.red line 4: ' dat a'\n        recursive EQU 'a'\nNumber of errors: 1\n\n"},
        {"too many statements at the labels of a FOR line",
         ";assert 1\ni for 10000\nj for 10\n dat i, j\nrof\nrof\nx y for 1\n dat 1\nrof\n rof\n",
         "Error in w.red line 7: 'x y for 1'\n        too many statements after expansion (at most 100000)\n"
         "Error in w.red\n        Too many instructions (100000, at most 100)\nNumber of errors: 2\n\n"},
        {"too many lines visited in a nested body",
         ";assert 1\ni for 10000\nj for 40\nk for 0\nrof\nrof\nrof\n rof\n",
         "Error in w.red line 4: 'k for 0'\n        FOR expansion too large (more than 300000 lines visited)\n"
         "Number of errors: 1\n\n"},
        {"the same nest, small enough: the stray ROF is read",
         ";assert 1\ni for 10\nj for 40\nk for 0\nrof\nrof\nrof\n rof\n",
         "Error in w.red line 8: ' rof'\n        ROF without FOR\nNumber of errors: 1\n\n"},
    };
    mars::MatchParameters params;
    for (const auto& c : cases) {
        const mars::AssemblyResult result = mars::assembleWarrior(c.source, params);
        EXPECT_FALSE(result.ok) << c.title;
        EXPECT_EQ(mars::formatDiagnostics(result, "w.red"), c.printed) << c.title;
    }
}

TEST(AssemblerErrors, ALongLineIsRefusedAndShownByItsStartOnly) {
    std::string source = ";assert 1\n dat 0";
    // Each "+1" is two tokens, so the line holds over 40000, four times the limit, in about 40000
    // characters.
    for (int i = 0; i < 20000; ++i) source += "+1";
    mars::MatchParameters params;
    mars::AssemblyResult result = mars::assembleWarrior(source + "\n", params);
    ASSERT_FALSE(result.ok);
    const std::string printed = mars::formatDiagnostics(result, "w.red");
    // On failure only the first 400 characters are shown, so that a message which wrongly carries
    // the whole line does not flood the log.
    EXPECT_NE(printed.find("line too long (more than 10000 tokens"), std::string::npos) << printed.substr(0, 400);
    EXPECT_NE(printed.find("+1+1...'"), std::string::npos);
    // The bound covers the complete text, so the long line cannot come back through a second
    // message either.
    EXPECT_LT(printed.size(), 600u);
}

TEST(AssemblerErrors, MissingAssertAndOtherQuirksAreWarningsOnly) {
    mars::MatchParameters params;
    // Each oddity draws its own warning: no ;assert line, a second label a, a start at 5 past the
    // end, an EQU with no name before it to continue, and a label foo with no instruction after
    // it.
    mars::AssemblyResult result = mars::assembleWarrior("a dat 0\na dat 1\n org 5\n equ 3\nfoo\n", params);
    ASSERT_TRUE(result.ok);
    std::string printed = mars::formatDiagnostics(result, "w.red");
    for (const char* expected : {"Missing ';assert'", "Ignored, redefinition of label 'a'",
                                 "Execution starts from outside of the program", "Discarding these labels: 'foo'",
                                 "Attempting to append a string to an undefined label"}) {
        EXPECT_NE(printed.find(expected), std::string::npos) << expected << "\n" << printed;
    }
    // Warnings must be printed without the word "Error" anywhere, including the closing count of
    // errors.
    EXPECT_EQ(printed.find("Error"), std::string::npos);
    EXPECT_EQ(result.warrior.code.size(), 1u);
    // The start outside the program is kept as written, neither wrapped nor reset to 0.
    EXPECT_EQ(result.warrior.startOffset, 5);
}

}  // namespace
