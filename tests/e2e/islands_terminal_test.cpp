// End-to-end: islands in one process on a real terminal (a tmux pane), as a person starts them:
// the console shows island 1's lines with the number of islands, the key q alone (no Enter)
// stops every island, the stop lines come once, and one more key ends the program with status 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "e2e_directory.h"
#include "islands_run.h"

namespace tessaro::e2e {
namespace {

bool tmuxFound() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// A tmux session of its own for the test, ended with it.
class TmuxSession {
public:
    explicit TmuxSession(const std::string& command) : name_("tessaro-test-" + std::to_string(::getpid())) {
        run("tmux new-session -d -s " + name_ + " -x 160 -y 50 " + quoted(command));
    }
    // The session has ended by itself when the program and the line after it are done.
    ~TmuxSession() { (void)std::system(("tmux kill-session -t " + name_ + " 2>/dev/null").c_str()); }

    void keys(const std::string& keys) const { run("tmux send-keys -t " + name_ + " -l " + quoted(keys)); }

    // What the pane shows now, its history included.
    std::string screen() const {
        const std::string file = "/tmp/" + name_ + ".screen";
        run("tmux capture-pane -p -S -2000 -t " + name_ + " > " + file);
        std::string text = readBytes(file);
        std::remove(file.c_str());
        return text;
    }

private:
    static std::string quoted(const std::string& text) {
        std::string out = "'";
        for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return out + "'";
    }
    static void run(const std::string& command) {
        if (std::system(command.c_str()) != 0) ADD_FAILURE() << command;
    }

    std::string name_;
};

int countOf(const std::string& text, const std::string& line) {
    int count = 0;
    for (const std::string& l : splitLines(text)) count += l == line;
    return count;
}

TEST(IslandsOnATerminal, QAloneStopsEveryIslandAndAKeyEndsTheProgram) {
    if (!tmuxFound()) {
        if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true") FAIL() << "tmux is missing";
        GTEST_SKIP() << "tmux is not installed: the console of islands on a terminal is not tested";
    }
    const Deadline deadline;
    const IslandsDirectory dir("islands    :3\r\nmigrate    :1\r\n");
    TmuxSession session("cd " + dir.str() + " && " TESSARO_BIN_DIR "/tessaro; echo \"status $?\" > status.txt");
    ASSERT_TRUE(waitFor(deadline, [&] { return everyIslandHas(dir, "evo.ini"); })) << session.screen();
    session.keys("q");
    ASSERT_TRUE(waitFor(deadline, [&] { return session.screen().find("Press any key to exit") != std::string::npos; }))
        << session.screen();
    const std::string screen = session.screen();
    EXPECT_EQ(countOf(screen, "Evolution is stopped"), 1) << screen;
    EXPECT_EQ(countOf(screen, "3 islands run in island-1 to island-3; index.htm here shows them all"), 1) << screen;
    EXPECT_FALSE(dir.exists("status.txt")) << "the program ended before the key";
    session.keys("x");
    ASSERT_TRUE(waitFor(deadline, [&] { return dir.exists("status.txt"); })) << session.screen();
    EXPECT_EQ(dir.read("status.txt"), "status 0\n");
    for (int k = 1; k <= islandCount; ++k) EXPECT_TRUE(dir.exists(dir.island(k, "soup"))) << k;
}

}  // namespace
}  // namespace tessaro::e2e
