// The arena workload from the command line: one run, its figures on standard output.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "bench/arena/arena_report.h"

int main(int argc, char** argv) {
    CLI::App app{"Runs the arena workload flat out and prints its figures"};
    sk::arena::ArenaOptions options;
    bool json = false;
    // The lower bounds here match what RunArena demands, so a count of 0 is already refused while
    // parsing.
    app.add_option("--fighters", options.fighters, "fighters (bullets: half as many)")
        ->check(CLI::Range(1, 100000));
    app.add_option("--frames", options.frames, "frames, 0.02 s of game time each")
        ->check(CLI::Range(1, 10000000));
    app.add_option("--seed", options.seed, "places the fighters and bullets");
    app.add_flag("--json", json, "one JSON object instead of text");
    // Returns from main by itself when parsing ends early, for a bad option as well as for --help.
    CLI11_PARSE(app, argc, argv);

    const sk::arena::ArenaRun run = sk::arena::RunArena(options);
    if (!run) {
        // Failures go to standard error, so a script reading standard output never takes one for
        // figures.
        std::fprintf(stderr, "arena: %s\n", run.error.c_str());
        return 1;
    }
    // Only the JSON needs a newline added; the text already ends with one.
    const std::string out =
        json ? sk::arena::ArenaJson(run.figures) + "\n" : sk::arena::ArenaText(run.figures);
    std::fputs(out.c_str(), stdout);
    return 0;
}
