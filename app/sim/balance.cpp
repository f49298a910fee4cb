/*
 * Plays a batch of games in forked worker processes and writes the figures as CSV tables and an
 * HTML page. RunBalance checks the options, cuts the batch to its slice and hands the games to
 * PlayAll. Each worker sends one text line per game through its own pipe, and the parent parses
 * the lines back into rows as they arrive. WriteBalanceReport sorts and checks the rows before
 * writing. MergeBalance plays nothing: it gathers the games.csv files of earlier slices and ends
 * in the same writer.
 */
#include "app/sim/balance.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/sim/balance_figures.h"
#include "app/sim/balance_game.h"
#include "engine/core/text.h"

namespace sk {
namespace {

constexpr int kUsageError = 2;
// Every game's figures stay in memory until the report is written.
constexpr int64_t kMaxGamesPerRun = 1'000'000;

struct Game {
    int level;
    uint64_t seed;
};

// Takes "N" or "N-M" and checks the form only; RunBalance rejects a first level below 1 and a
// range that runs backwards.
bool ReadRange(const std::string& text, int& first, int& last) {
    const size_t dash = text.find('-');
    try {
        size_t used = 0;
        first = std::stoi(text.substr(0, dash), &used);
        // stoi stops quietly at the first character it cannot use, so the used length must cover
        // the whole part: "3x" is refused.
        if (used != (dash == std::string::npos ? text.size() : dash)) {
            return false;
        }
        if (dash == std::string::npos) {
            last = first;
            return true;
        }
        const std::string tail = text.substr(dash + 1);
        last = std::stoi(tail, &used);
        // stoi would also accept a leading space or sign, so the tail must start with a digit:
        // "1--3" and "1- 3" are refused.
        return used == tail.size() && !tail.empty() && std::isdigit(tail[0]);
    } catch (const std::exception&) {
        // stoi throws when there is no number or it does not fit an int, so "-3", with nothing
        // before the dash, and "1-" end here.
        return false;
    }
}

bool ReadShard(const std::string& text, int& k, int& n) {
    const size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return false;
    }
    try {
        size_t usedK = 0, usedN = 0;
        k = std::stoi(text.substr(0, slash), &usedK);
        const std::string tail = text.substr(slash + 1);
        n = std::stoi(tail, &usedN);
        // Both parts must be used to their last character, and K counts from 1: "3/3" passes,
        // "0/3" and "4/3" do not.
        return usedK == slash && usedN == tail.size() && n >= 1 && k >= 1 && k <= n;
    } catch (const std::exception&) {
        return false;
    }
}

void DrawProgress(size_t done, size_t total, std::ostream& err) {
    constexpr int kWidth = 40;
    // Multiplying before dividing keeps the fraction: 25 of 200 games gives 40 * 25 / 200 = 5
    // marks. done must not exceed total, or the padding length below would wrap to a huge size.
    const int filled = total == 0 ? kWidth : static_cast<int>(kWidth * done / total);
    err << "\r[" << std::string(static_cast<size_t>(filled), '#')
        << std::string(static_cast<size_t>(kWidth - filled), ' ') << "] " << done << '/' << total
        << " games" << std::flush;
}

// A worker: plays its share of the games and writes each game's row, one CSV line, to `fd`.
[[noreturn]] void Work(const std::string& contentDir, const std::vector<Game>& games, size_t from,
                       size_t step, int fd) {
    // With 3 workers and 7 games, worker 0 plays games 0, 3 and 6. Each game falls to exactly one
    // worker without any talk between them, and the levels are spread over the workers.
    for (size_t i = from; i < games.size(); i += step) {
        std::string problem;
        std::optional<GameRow> row =
            PlayBalanceGame(contentDir, games[i].level, games[i].seed, &problem);
        std::ostringstream line;
        if (row) {
            WriteGameRow(*row, line);
        } else {
            // The parent splits the stream at newlines, so one inside the message would make its
            // rest look like another row.
            std::replace(problem.begin(), problem.end(), '\n', ' ');
            line << "error " << problem << '\n';
        }
        const std::string text = line.str();
        // write may take only part of the text, so the loop carries on from where it stopped.
        for (size_t written = 0; written < text.size();) {
            const ssize_t n = write(fd, text.data() + written, text.size() - written);
            if (n <= 0) {
                _exit(1);
            }
            written += static_cast<size_t>(n);
        }
    }
    close(fd);
    // A normal exit, so the leak checker of a sanitizer build looks at every worker too.
    std::exit(0);
}

// Runs the games in `jobs` worker processes: the engine keeps process-wide state (the running
// clock, the one-instance managers, the shared random generator, the layer and tag tables), so
// two games never share a process at once.
bool PlayAll(const std::string& contentDir, const std::vector<Game>& games, int jobs,
             std::vector<GameRow>& rows, std::ostream& err) {
    struct Worker {
        pid_t pid;
        int fd;
        std::string pending;
    };
    std::vector<Worker> workers;
    // Eight jobs for three games start three workers, and an empty list starts one that finishes
    // without a row. jobs must be at least 1, which RunBalance sees to.
    const size_t count = std::min(static_cast<size_t>(jobs), std::max<size_t>(games.size(), 1));
    for (size_t k = 0; k < count; ++k) {
        int pipeFds[2];
        if (pipe(pipeFds) != 0) {
            err << "cannot make a pipe for a worker\n";
            return false;
        }
        // Nothing buffered is written twice by the copies.
        err.flush();
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            close(pipeFds[0]);
            // The child inherits the parent's read ends of the earlier pipes. If it kept them, a
            // sibling writing after the parent has gone would get no error, because a reader would
            // still exist.
            for (const Worker& w : workers) {
                close(w.fd);
            }
            // Work never returns, so the child cannot run on into the parent's code below.
            Work(contentDir, games, k, count, pipeFds[1]);
        }
        // read reports the end of a pipe only when every write end is closed. If the parent kept
        // this one, the loop below would never see the worker finish.
        close(pipeFds[1]);
        if (pid < 0) {
            close(pipeFds[0]);
            err << "cannot start a worker process\n";
            return false;
        }
        workers.push_back({pid, pipeFds[0], {}});
    }
    bool clean = true;
    size_t open = workers.size();
    DrawProgress(0, games.size(), err);
    std::vector<pollfd> polls;
    while (open > 0) {
        polls.clear();
        // The entries are in the workers' order, so polls[i] belongs to workers[i]. A finished
        // worker keeps its place with fd -1, which poll ignores.
        for (const Worker& w : workers) {
            polls.push_back({w.fd, POLLIN, 0});
        }
        if (poll(polls.data(), polls.size(), -1) < 0) {
            continue;
        }
        for (size_t i = 0; i < workers.size(); ++i) {
            Worker& w = workers[i];
            // A hang-up also leads to a read: rows can still lie in the pipe after the worker has
            // exited, and the end is reported only once they are taken.
            if (w.fd < 0 || !(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = read(w.fd, buffer, sizeof buffer);
            // The end of the stream and a read error both retire the worker. A half-sent last line
            // stays unparsed in pending, so the row count at the end falls short.
            if (n <= 0) {
                close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<size_t>(n));
            // A read can end in the middle of a row or bring several, so only complete lines leave
            // pending; the rest waits for the next read.
            for (size_t end; (end = w.pending.find('\n')) != std::string::npos;) {
                const std::string line = w.pending.substr(0, end);
                w.pending.erase(0, end + 1);
                // A game that failed is reported and spoils the final result, but the other games
                // play on.
                if (line.rfind("error ", 0) == 0) {
                    err << '\n' << line.substr(6) << '\n';
                    clean = false;
                    continue;
                }
                GameRow row;
                if (const auto problem = ReadGameRow(line, row)) {
                    err << "\na worker's row: " << *problem << '\n';
                    clean = false;
                    continue;
                }
                // Rows arrive in whatever order the workers finish them; WriteBalanceReport sorts
                // them later.
                rows.push_back(std::move(row));
            }
            DrawProgress(rows.size(), games.size(), err);
        }
    }
    err << '\n';
    // Waiting comes only after the pipes are drained: a worker blocked on a full pipe would never
    // exit, and the parent would wait for it for ever.
    for (Worker& w : workers) {
        int status = 0;
        waitpid(w.pid, &status, 0);
        // The exit code has a meaning only after a normal exit, so a worker ended by a signal is
        // caught by the first half.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            err << "a worker process failed (status " << status << ")\n";
            clean = false;
        }
    }
    // The count also catches rows that went missing although no error was reported.
    return clean && rows.size() == games.size();
}

bool WriteFile(const std::filesystem::path& path, const std::string& text, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, so a full disk shows in the test below.
    file.close();
    if (!file) {
        err << path.string() << ": cannot be written\n";
        return false;
    }
    return true;
}

}  // namespace

bool WriteBalanceReport(std::vector<GameRow> rows, const std::string& dir, bool rawOnly,
                        std::ostream& err) {
    if (const auto twice = SortAndCheckRows(rows)) {
        err << *twice << '\n';
        return false;
    }
    std::error_code made;
    // The error code is not looked at here: if the folder could not be made, writing games.csv
    // fails and names the path.
    std::filesystem::create_directories(dir, made);
    const std::filesystem::path folder(dir);
    std::ostringstream games;
    WriteGamesCsv(rows, games);
    if (!WriteFile(folder / "games.csv", games.str(), err)) {
        return false;
    }
    // A slice stops here, since its summaries would cover only part of the batch; games.csv is all
    // that MergeBalance reads.
    if (rawOnly) {
        return true;
    }
    const std::vector<LevelSummary> levels = Summarize(rows);
    std::ostringstream table, page;
    WriteLevelsCsv(levels, table);
    WriteReportHtml(levels, page);
    return WriteFile(folder / "levels.csv", table.str(), err) &&
           WriteFile(folder / "report.html", page.str(), err);
}

int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err) {
    int first = 0, last = 0;
    if (!ReadRange(options.levels, first, last) || first < 1 || last < first) {
        err << "--levels: expected a level or a range of levels such as 1-9, got \""
            << EscapedText(options.levels) << "\"\n";
        return kUsageError;
    }
    int shardK = 1, shardN = 1;
    if (!options.shard.empty() && !ReadShard(options.shard, shardK, shardN)) {
        err << "--shard: expected K/N with 1 <= K <= N, got \"" << EscapedText(options.shard)
            << "\"\n";
        return kUsageError;
    }
    // Any level number is a level: the start-up scene is picked from it, so level 10 of a build
    // of ten scenes is played in the start-up scene's own arena.
    std::string problem;
    // Trying the content once before any fork gives one message for a bad folder instead of one
    // for each game.
    if (!ContentOpens(options.contentDir, &problem)) {
        err << problem;
        return 1;
    }
    // The slices cut the whole batch, so any N slices together hold every game once: game i of
    // the batch (level by level, seed by seed) goes to slice i % N.
    const int64_t batch = static_cast<int64_t>(last - first + 1) * options.seeds;
    // The first batch % shardN slices take one game more: 10 games in 3 slices make 4, 3 and 3.
    // The size is computed before the list is built, so too large a run is refused without filling
    // memory.
    const int64_t slice = batch / shardN + (shardK - 1 < batch % shardN ? 1 : 0);
    if (slice > kMaxGamesPerRun) {
        err << "--seeds: " << batch << " games, " << slice << " of them in this run, more than the "
            << kMaxGamesPerRun << " one run holds; cut the batch with --shard\n";
        return kUsageError;
    }
    std::vector<Game> games;
    // For levels 2-3 with 5 seeds, slice 2/3 takes games 1, 4 and 7: level 2 with seeds 2 and 5,
    // then level 3 with seed 3. Seeds start at 1.
    for (int64_t i = shardK - 1; i < batch; i += shardN) {
        games.push_back({first + static_cast<int>(i / options.seeds),
                         static_cast<uint64_t>(i % options.seeds + 1)});
    }
    // hardware_concurrency may return 0 when the number is unknown, so at least one job is forced.
    const int jobs = options.jobs > 0
                         ? options.jobs
                         : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    std::vector<GameRow> rows;
    if (!PlayAll(options.contentDir, games, jobs, rows, err)) {
        return 1;
    }
    // Any --shard value, even 1/1, asks for games.csv alone.
    if (!WriteBalanceReport(std::move(rows), options.out, !options.shard.empty(), err)) {
        return 1;
    }
    out << "balance: " << games.size() << " games, "
        << (options.shard.empty() ? "report" : "slice " + options.shard) << " in " << options.out
        << '\n';
    return 0;
}

int MergeBalance(const std::vector<std::string>& sliceDirs, const std::string& outDir,
                 std::ostream& out, std::ostream& err) {
    std::vector<GameRow> rows;
    for (const std::string& dir : sliceDirs) {
        const std::string name = (std::filesystem::path(dir) / "games.csv").string();
        // With an error code these checks do not throw. A missing file passes them and is reported
        // by the open below.
        std::error_code ec;
        // A device or a pipe in its place could be read for ever.
        if (std::filesystem::exists(name, ec) && !std::filesystem::is_regular_file(name, ec)) {
            err << name << ": is not a file\n";
            return 1;
        }
        std::ifstream file(name, std::ios::binary);
        if (!file) {
            err << name << ": cannot be read\n";
            return 1;
        }
        // The rows of all slices gather in one list. The first bad file ends the merge before
        // anything is written to outDir.
        if (const auto problem = ReadGamesCsv(file, name, rows)) {
            err << *problem << '\n';
            return 1;
        }
    }
    if (!WriteBalanceReport(std::move(rows), outDir, false, err)) {
        return 1;
    }
    out << "balance: " << sliceDirs.size() << " slices merged, report in " << outDir << '\n';
    return 0;
}

}  // namespace sk
