// End-to-end: an interrupt sent to the evolver's whole process group, as a terminal's Ctrl-C is,
// stops the run at its next stop point without cutting a simulator run short.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e_directory.h"

namespace tessaro::e2e {
namespace {

int countLines(const std::string& text, const std::string& line) {
    const std::vector<std::string> lines = splitLines(text);
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

TEST(StopSignal, InterruptOfTheProcessGroupStopsAtTheNextStopPoint) {
    E2eDirectory dir;
    dir.writeScript("slowmars", "echo start >> calls.log\nsleep 0.3\necho end >> calls.log\necho '0 0'\n");
    dir.write("files/bot.red", ";redcode\r\n;name Bot\r\n;author A\r\nmov.i $0, $1\r\nend\r\n");
    dir.write("Tessaro.ini",
              "name       :Evo\r\nauthor     :T\r\nhillsize   :3\r\nevo rounds :10\r\nhill rounds:10\r\n"
              "threads    :1\r\nmars       :./slowmars\r\ncoresize   :80\r\nmax. cycle :800\r\nmax. proc  :80\r\n"
              "max. len   :5\r\nmin. dist  :5\r\nevo len    :5\r\nhint mode  :0\r\nMutation   :0\r\n");

    const pid_t child = dir.start(TESSARO_BIN_DIR "/tessaro", "out.txt");
    ASSERT_GT(child, 0);
    // Wait until the second fight is under way, then interrupt the whole group.
    for (int i = 0; i < 400 && countLines(dir.read("calls.log"), "start") < 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    ASSERT_EQ(kill(-child, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The simulator runs in a group of its own: give a fight still running time to finish.
    for (int i = 0; i < 100; ++i) {
        const std::string calls = dir.read("calls.log");
        if (countLines(calls, "start") == countLines(calls, "end")) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }

    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::vector<std::string> lines = splitLines(dir.read("out.txt"));
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "Evolution is stopped");
    EXPECT_EQ(lines.back(), "Press any key to exit");
    const std::string calls = dir.read("calls.log");
    EXPECT_GE(countLines(calls, "start"), 2);
    EXPECT_EQ(countLines(calls, "start"), countLines(calls, "end")) << "a fight was cut short";
    EXPECT_EQ(dir.read("age.ini"), " 1\r\n");
    EXPECT_FALSE(dir.exists("evo.ini"));
}

}  // namespace
}  // namespace tessaro::e2e
