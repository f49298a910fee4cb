// Running another program from a test, with a deadline of the test's own: a child that hangs
// fails its test with a message that names it, well before CTest's timeout ends the whole test
// binary and says only that something took too long.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace sk::test {

struct ChildExit {
    int status = -1;        // its exit status; 128 + the signal when a signal ended it
    bool timedOut = false;  // it was still running at the deadline and was killed
    std::string problem;    // "gave up waiting on WHAT after 30 s" when it timed out
};

struct ChildRun : ChildExit {
    std::string output;  // standard output and standard error, as they came
};

// Waits for `pid` until `deadline` has passed, then kills it (and its process group, when it
// leads one) and says so, naming `what`.
ChildExit WaitForChild(pid_t pid, std::chrono::milliseconds deadline, const std::string& what);

// Runs `argv` (argv[0] a path) with `environment` added to this process's own ("NAME=value"),
// in a process group of its own so a deadline also ends whatever it started.
ChildRun RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds deadline,
                    const std::vector<std::string>& environment = {});

}  // namespace sk::test
