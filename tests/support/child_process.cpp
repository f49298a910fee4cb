/*
 * Runs a child process under a deadline and turns its end into a status, a timeout flag and a
 * message. RunProgram forks, drains the child's combined output through a pipe until end-of-file
 * or the deadline, then reaps it. WaitForChild polls for the exit and can be used alone on a pid
 * the caller forked. Both fall back on GiveUp, which kills and then reaps, so a timed-out child
 * leaves no zombie.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

extern char** environ;

namespace sk::test {
namespace {

using Clock = std::chrono::steady_clock;

// Signal deaths map above 128, so SIGKILL (9) gives 137.
int StatusOf(int raw) {
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
}

void Kill(pid_t pid) {
    // Only a group leader's group is signalled; a child still in the caller's group is killed
    // alone by the line below.
    if (getpgid(pid) == pid) {
        kill(-pid, SIGKILL);
    }
    kill(pid, SIGKILL);
}

std::string Seconds(std::chrono::milliseconds span) {
    const long long ms = span.count();
    // 30000 ms reads "30 s", while 1500 ms stays "1500 ms".
    return ms % 1000 == 0 ? std::to_string(ms / 1000) + " s" : std::to_string(ms) + " ms";
}

ChildExit GiveUp(pid_t pid, std::chrono::milliseconds deadline, const std::string& what) {
    Kill(pid);
    int raw = 0;
    waitpid(pid, &raw, 0);
    return {StatusOf(raw), true, "gave up waiting on " + what + " after " + Seconds(deadline)};
}

// This process's environment with `added` over it, as execve takes it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& added) {
    std::vector<std::string> merged;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& a : added) {
            replaced = replaced || a.substr(0, a.find('=')) == name;
        }
        if (!replaced) {
            merged.push_back(entry);
        }
    }
    merged.insert(merged.end(), added.begin(), added.end());
    return merged;
}

// The pointers borrow from `texts`, which must outlive them and stay unmodified; the closing null
// is the end marker execve needs.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (std::string& t : texts) {
        out.push_back(t.data());
    }
    out.push_back(nullptr);
    return out;
}

}  // namespace

ChildExit WaitForChild(pid_t pid, std::chrono::milliseconds deadline, const std::string& what) {
    const Clock::time_point end = Clock::now() + deadline;
    for (;;) {
        int raw = 0;
        const pid_t done = waitpid(pid, &raw, WNOHANG);
        if (done == pid) {
            return {StatusOf(raw), false, {}};
        }
        if (done < 0) {
            return {-1, false, "cannot wait on " + what};
        }
        if (Clock::now() >= end) {
            return GiveUp(pid, deadline, what);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

ChildRun RunProgram(const std::vector<std::string>& argv, std::chrono::milliseconds deadline,
                    const std::vector<std::string>& environment) {
    std::string what;
    for (const std::string& a : argv) {
        what += (what.empty() ? "" : " ") + a;
    }
    std::vector<std::string> args = argv;
    std::vector<std::string> env = MergedEnvironment(environment);
    std::vector<char*> argp = Pointers(args);
    std::vector<char*> envp = Pointers(env);

    ChildRun run;
    int fds[2];
    // Close-on-exec drops both original descriptors in the new program; the dup2 copies lack the
    // flag and survive.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        run.problem = "cannot make a pipe for " + what;
        return run;
    }
    const Clock::time_point end = Clock::now() + deadline;
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0);
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        execve(argp[0], argp.data(), envp.data());
        // Reached only if execve failed; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }
    // While the parent held this write end, read would never report end-of-file.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        run.problem = "cannot start " + what;
        return run;
    }
    setpgid(pid, pid);  // also here: the child may not have run yet when a deadline comes

    char buffer[65536];
    bool open = true;
    while (open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        pollfd p{fds[0], POLLIN, 0};
        // A spent deadline counts as a timeout here, since a negative timeout would make poll
        // block indefinitely.
        const int ready = left <= 0 ? 0 : poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0) {
            run.output.append(buffer, static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            open = false;
        }
    }
    close(fds[0]);
    const auto left =
        std::max(std::chrono::milliseconds(0),
                 std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()));
    // End-of-file shows only that the write ends are closed; the child may still be running, so it
    // gets the remaining time.
    ChildExit exit = open ? GiveUp(pid, deadline, what) : WaitForChild(pid, left, what);
    if (exit.timedOut) {
        // WaitForChild saw just the remaining time, so the message is rebuilt with the full
        // deadline.
        exit.problem = "gave up waiting on " + what + " after " + Seconds(deadline);
    }
    static_cast<ChildExit&>(run) = exit;
    return run;
}

}  // namespace sk::test
