// End-to-end runs of tessaro with a scripted stand-in simulator: the exact command lines and their
// order, the console lines, ranking, file moves and the state files byte for byte, and both stop points.
#include <gtest/gtest.h>

#include <regex>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

const std::string kTessaro = TESSARO_BIN_DIR "/tessaro";

// A hill file name that no command interpreter may touch.
const std::string kOddName = "b eta;$(touch pwned)\"x\"'y'&`id`.red";

// Logs each call's arguments in brackets, one call per line, and prints the next line of results.txt.
const char* kStandIn =
    "printf '[%s]' \"$@\" >> calls.log\n"
    "printf '\\n' >> calls.log\n"
    "n=$(( $(cat count 2>/dev/null || echo 0) + 1 ))\n"
    "echo $n > count\n"
    "sed -n \"${n}p\" results.txt\n";

std::string settings(const std::string& extra = "") {
    return "name       :Evo\r\nauthor     :Tess\r\ntype       :nano\r\nhillsize   :3\r\nevo rounds :10\r\n"
           "hill rounds:20\r\nthreshold  :0\r\nadvance    :0\r\nhill freeze:0\r\nNo of koth :0\r\nthreads    :1\r\n"
           "mars       :./fakemars\r\ncoresize   :80\r\nmax. cycle :800\r\nmax. proc  :80\r\nmax. len   :5\r\n"
           "min. dist  :5\r\nevo len    :5\r\nhint mode  :0\r\nMutation   :0\r\nEnableBench:0\r\n" +
           extra;
}

void writeHill(const E2eDirectory& dir) {
    dir.writeScript("fakemars", kStandIn);
    dir.write("warrior.ini", "alpha.red\r\n" + kOddName + "\r\ngamma.red\r\n");
    dir.write("alpha.red", ";redcode-nano\r\n;name Alpha\r\n;author A\r\nmov.i $0, $1\r\nend\r\n");
    dir.write(kOddName, ";redcode-nano\r\n;name Beta\r\n;author B\r\nmov.i $0, $1\r\nend\r\n");
    dir.write("gamma.red", ";redcode-nano\r\n;name Gamma\r\nmov.i $0, $1\r\nend\r\n");
}

// Checks one logged call: the fixed arguments and a drawn position inside 10..69.
void expectCall(const std::string& logged, int rounds, const std::string& first, const std::string& second) {
    const std::string head = "[-s][80][-c][800][-l][5][-d][5][-b][-k][-r][" + std::to_string(rounds) + "][-p][80][-F][";
    ASSERT_EQ(logged.rfind(head, 0), 0u) << logged;
    const std::size_t close = logged.find(']', head.size());
    ASSERT_NE(close, std::string::npos) << logged;
    const int position = std::stoi(logged.substr(head.size(), close - head.size()));
    EXPECT_GE(position, 10) << logged;
    EXPECT_LE(position, 69) << logged;
    EXPECT_EQ(logged.substr(close + 1), "[" + first + "][" + second + "]");
}

TEST(StandInSimulator, TwoHillCyclesAdmitRankAndStopAtTheSecondStopPoint) {
    E2eDirectory dir;
    writeHill(dir);
    dir.write("Tessaro.ini", settings());
    // Calls in order: candidate, candidate (admitted), round robin of species 0, candidate (admitted),
    // round robin of species 1.
    dir.write("results.txt", "0 0\n6 1\n5 5\n12 4\n2 2\n10 0\n3 1\n15 0\n15 0\n");
    const ProgramRun run = dir.run(kTessaro, "xxxxq");
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const std::vector<std::string> expectedLines = {
        "Evolution has started.",
        "It may take a while until you see first results.",
        "Warrior:gamma.red has no author",
        "After  2 evolution cycles species # 0 will be benchmarked",
        "Evo 0\t 12\t 4\t 4\tAlpha",
        "Evo 0\t 2\t 2\t 16\tBeta",
        "After  1 evolution cycles species # 1 will be benchmarked",
        "Evo 1\t 15\t 0\t 5\tBeta",
        "Evo 1\t 15\t 0\t 5\tAlpha",
        "Evolution is stopped",
        "Press any key to exit",
    };
    EXPECT_EQ(splitLines(run.out), expectedLines);

    const std::vector<std::string> calls = splitLines(dir.read("calls.log"));
    ASSERT_EQ(calls.size(), 9u);
    expectCall(calls[0], 10, "tmp.red", "alpha.red");
    expectCall(calls[1], 10, "tmp.red", "alpha.red");
    expectCall(calls[2], 20, kOddName, "alpha.red");
    expectCall(calls[3], 20, "Evo0.red", "alpha.red");
    expectCall(calls[4], 20, "Evo0.red", kOddName);
    // Species 0 ranked beta (70), alpha (51), Evo0 (48): the newcomer stayed last.
    expectCall(calls[5], 10, "tmp.red", kOddName);
    expectCall(calls[6], 20, "alpha.red", kOddName);
    expectCall(calls[7], 20, "Evo1.red", kOddName);
    expectCall(calls[8], 20, "Evo1.red", "alpha.red");

    // Species 1 ranked Evo1 (90), beta (64), alpha (25).
    EXPECT_EQ(dir.read("warrior.ini"), "Evo1.red\r\n" + kOddName + "\r\nalpha.red\r\n");
    EXPECT_EQ(dir.read("age.ini"), " 2\r\n");
    EXPECT_EQ(dir.read("evo.ini"), " 4\r\n");
    EXPECT_FALSE(dir.exists("gamma.red"));
    EXPECT_FALSE(dir.exists("Evo0.red"));
    EXPECT_FALSE(dir.exists("tmp.red"));
    EXPECT_FALSE(dir.exists("pwned"));
    const std::string newcomer = dir.read("Evo1.red");
    EXPECT_EQ(newcomer.rfind(";redcode-nano\r\n;name Evo 1\r\n;author Tess\r\n", 0), 0u) << newcomer;
    EXPECT_NE(dir.read(kOddName).find(";name Beta"), std::string::npos);
}

// A simulator that prints its results and exits with status 1: the results count, exactly as from
// one that exits with 0, and no run is reported as failed.
TEST(StandInSimulator, ResultsCountWhateverTheExitStatus) {
    std::string outputs[2], hills[2];
    for (const int status : {0, 1}) {
        E2eDirectory dir;
        writeHill(dir);
        dir.writeScript("fakemars", std::string(kStandIn) + "exit " + std::to_string(status) + "\n");
        dir.write("Tessaro.ini", settings());
        dir.write("results.txt", "0 0\n6 1\n5 5\n12 4\n2 2\n10 0\n3 1\n15 0\n15 0\n");
        const ProgramRun run = dir.run(kTessaro, "xxxxq");
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.out.find("Simulator run failed"), std::string::npos) << run.out;
        EXPECT_EQ(splitLines(dir.read("calls.log")).size(), 9u) << status;
        outputs[status] = run.out;
        hills[status] = dir.read("warrior.ini");
    }
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_EQ(hills[1], hills[0]);
    EXPECT_EQ(hills[1], "Evo1.red\r\n" + kOddName + "\r\nalpha.red\r\n");
}

TEST(StandInSimulator, QAtTheFirstStopPointDropsTheCandidateAndItsSpeciesNumber) {
    E2eDirectory dir;
    writeHill(dir);
    dir.write("Tessaro.ini", settings());
    dir.write("results.txt", "9 0\n");
    ProgramRun run = dir.run(kTessaro, "q");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(splitLines(run.out).back(), "Press any key to exit");
    EXPECT_EQ(splitLines(dir.read("calls.log")).size(), 1u);
    EXPECT_EQ(dir.read("age.ini"), " 1\r\n");
    EXPECT_FALSE(dir.exists("evo.ini"));
    EXPECT_EQ(dir.read("warrior.ini"), "alpha.red\r\n" + kOddName + "\r\ngamma.red\r\n");
    EXPECT_TRUE(dir.exists("tmp.red"));
    EXPECT_TRUE(dir.exists("gamma.red"));

    // The next start goes on with species 1; an upper-case Q and other keys are ignored, one per
    // stop point: Q after the admitted candidate, x after its round robin, q after the next candidate.
    dir.write("results.txt", "9 0\n0 0\n0 0\n0 0\n0 0\n");
    fs::remove(dir / "count");
    run = dir.run(kTessaro, "Qxq");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(splitLines(dir.read("calls.log")).size(), 1u + 1u + 3u + 1u);
    EXPECT_EQ(dir.read("age.ini"), " 3\r\n");
    EXPECT_EQ(dir.read("evo.ini"), " 2\r\n");  // 1 (restored 0 + 1) + 1 cycle
    EXPECT_TRUE(dir.exists("Evo1.red"));
    EXPECT_FALSE(dir.exists("gamma.red"));
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], "After  1 evolution cycles species # 1 will be benchmarked");
}

TEST(StandInSimulator, ClampsAreReportedAtEveryHillCycle) {
    E2eDirectory dir;
    writeHill(dir);
    dir.write("Tessaro.ini", settings("No of koth :7\r\n"));
    dir.write("results.txt", "9 0\n0 0\n0 0\n0 0\n0 0\n");
    const ProgramRun run = dir.run(kTessaro, "xxq");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = splitLines(run.out);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[2], "Check hill parameters");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Check hill parameters"), 2);
}

}  // namespace
}  // namespace tessaro::e2e
