/*
 * Real child processes are started under short deadlines to pin down how a run ends: with the
 * child's own status and output, or with a kill and a message naming what was waited on. Most of
 * this goes through RunProgram, which takes the arguments, the limit and optional environment
 * entries. The last test forks by hand and calls WaitForChild directly, so waiting is checked
 * apart from starting.
 */
#include "tests/support/child_process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace sk::test {
namespace {

using std::chrono::milliseconds;

TEST(ChildProcess, AFinishedChildGivesItsStatusAndBothStreams) {
    // SK_PROBE comes from the third argument, so "err" in the output also proves that the entry
    // reached the child's environment.
    const ChildRun run = RunProgram({"/bin/sh", "-c", "echo out; echo \"$SK_PROBE\" >&2; exit 3"},
                                    milliseconds(20000), {"SK_PROBE=err"});
    EXPECT_FALSE(run.timedOut) << run.problem;
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output, "out\nerr\n");
}

TEST(ChildProcess, AChildThatNeverEndsIsKilledAndNamed) {
    const ChildRun run = RunProgram({"/bin/sleep", "1000"}, milliseconds(300));
    EXPECT_TRUE(run.timedOut);
    // A death by signal is reported the way shells do it, as 128 plus the signal number: 128 + 9 =
    // 137 for SIGKILL.
    EXPECT_EQ(run.status, 128 + SIGKILL);
    EXPECT_EQ(run.problem, "gave up waiting on /bin/sleep 1000 after 300 ms");
}

// True once the process is gone or a zombie nobody has reaped yet.
bool Ended(pid_t pid) {
    // The third field of stat is the state letter. If the process is gone the file cannot be read,
    // the extraction fails, and that counts as ended too.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string ignored, state;
    return !(stat >> ignored >> ignored >> state) || state == "Z";
}

// A window run is xvfb-run, the server and the game: the deadline ends them all.
TEST(ChildProcess, TheDeadlineAlsoEndsWhatTheChildStarted) {
    const ChildRun run =
        RunProgram({"/bin/sh", "-c", "sleep 1000 & echo $!; wait"}, milliseconds(300));
    ASSERT_TRUE(run.timedOut);
    // The shell printed the pid of its background sleep, so the output is that number and a
    // newline, which stoi ignores.
    const pid_t grandchild = std::stoi(run.output);
    bool ended = Ended(grandchild);
    // A killed process may take a moment to disappear, so this polls up to 200 times, 5 ms apart,
    // about a second in total.
    for (int i = 0; i < 200 && !ended; ++i) {
        std::this_thread::sleep_for(milliseconds(5));
        ended = Ended(grandchild);
    }
    EXPECT_TRUE(ended) << "process " << grandchild << " outlived the deadline";
}

TEST(ChildProcess, WaitingOnAForkedChildGivesUpWithAMessage) {
    const pid_t pid = fork();
    // The forked child must not leave this block, or it would carry on as a second copy of the
    // test program.
    if (pid == 0) {
        for (;;) {
            pause();
        }
    }
    ASSERT_GT(pid, 0);
    const ChildExit exit = WaitForChild(pid, milliseconds(200), "the sleeper");
    EXPECT_TRUE(exit.timedOut);
    EXPECT_EQ(exit.status, 128 + SIGKILL);
    EXPECT_EQ(exit.problem, "gave up waiting on the sleeper after 200 ms");
}

}  // namespace
}  // namespace sk::test
