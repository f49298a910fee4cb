// skirmish: play (the window), sim (the headless game), check (the content).
#include <CLI/CLI.hpp>
#include <iostream>

#include "app/render/play_command.h"
#include "app/sim/balance.h"
#include "app/sim/command_values.h"
#include "app/sim/sim.h"

namespace {

// Kept apart from the 1 that `check` returns for content errors, so a script can tell a bad
// command line from bad content.
constexpr int kUsageError = 2;

// CLI11 keeps a reference to `dir` and writes it while parsing, so the string must outlive the
// parse. A path that is not an existing folder fails there, before a command runs.
void AddContentOption(CLI::App& command, std::string& dir) {
    command.add_option("--content", dir, "content folder")->check(CLI::ExistingDirectory);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Skirmish: a touch-first arena shooter"};
    app.require_subcommand(1);

    // Options that are not given leave these fields at the defaults of their struct. The struct is
    // declared in main so that the references CLI11 holds stay valid through app.parse.
    sk::SimOptions sim;
    CLI::App* simCommand = app.add_subcommand("sim", "run the game headless at fixed steps");
    AddContentOption(*simCommand, sim.session.contentDir);
    auto* store = simCommand->add_option("--store", sim.session.storePath, "settings store file");
    // Giving both --fresh and --store is a parse error, so the run ends with kUsageError and no
    // store is chosen.
    simCommand->add_flag("--fresh", sim.session.freshStore, "use a new temporary store")
        ->excludes(store);
    sk::AddSeedOption(*simCommand, "--seed", sim.session.seed,
                      "seed of the shared random generator");
    sk::AddSecondsOption(*simCommand, "--dt", sim.dt, "seconds per frame");
    sk::AddSecondsOption(*simCommand, "--seconds", sim.seconds, "game seconds to run at most");
    simCommand->add_option("--script", sim.script, "script file")->check(CLI::ExistingFile);
    simCommand->add_option("--trace", sim.trace, "trace file (JSON lines), - for stdout");
    simCommand->add_flag("--trace-ui", sim.traceUi, "also trace text, active, vibrate and sound");
    simCommand->add_flag("--autopilot", sim.autopilot, "the autopilot plays");

    std::string checkDir;
    CLI::App* checkCommand = app.add_subcommand("check", "load all content and list its errors");
    AddContentOption(*checkCommand, checkDir);

    sk::BalanceOptions balance;
    CLI::App* balanceCommand =
        app.add_subcommand("balance", "autopiloted games over levels and seeds, and their report");
    // Zero or one: `balance` alone plays the games, `balance merge` only joins slices.
    balanceCommand->require_subcommand(0, 1);
    AddContentOption(*balanceCommand, balance.contentDir);
    balanceCommand->add_option("--levels", balance.levels, "levels to play: A-B or A");
    sk::AddCountOption(*balanceCommand, "--seeds", balance.seeds, "seeds per level (1..N)");
    sk::AddCountOption(*balanceCommand, "--jobs", balance.jobs,
                       "worker processes (default: one per core)");
    balanceCommand->add_option("--out", balance.out, "report folder");
    balanceCommand->add_option("--shard", balance.shard,
                               "K/N: play only the K-th of N slices and write its raw figures");
    std::vector<std::string> slices;
    // `merge` has its own --out, so `balance merge a b --out c` sets this string and leaves
    // balance.out alone.
    std::string mergedOut = "balance";
    CLI::App* mergeCommand =
        balanceCommand->add_subcommand("merge", "build one report from the slices' folders");
    mergeCommand->add_option("slices", slices, "slice folders")
        ->required()
        ->check(CLI::ExistingDirectory);
    mergeCommand->add_option("--out", mergedOut, "report folder");

    sk::PlayOptions play;
    sk::AddPlayCommand(app, play);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CLI11 reports a help request by throwing, and the help types derive from ParseError.
        // They must be caught first, or asking for help would end with kUsageError. exit prints
        // the text and returns 0.
        return app.exit(e);
    } catch (const CLI::CallForAllHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        // exit has printed the message; its own error number is dropped for the one code used
        // here.
        return kUsageError;
    }

    if (*simCommand) {
        return sk::RunSim(sim, std::cout, std::cerr);
    }
    // Must be tested before balanceCommand: `balance merge` marks both the parent and the child as
    // parsed, so the other order would start the games.
    if (*mergeCommand) {
        return sk::MergeBalance(slices, mergedOut, std::cout, std::cerr);
    }
    if (*balanceCommand) {
        return sk::RunBalance(balance, std::cout, std::cerr);
    }
    if (*checkCommand) {
        const int errors = sk::CheckContent(checkDir, std::cout);
        // The count is reduced to 0 or 1 because an exit status may keep only its low 8 bits: 256
        // errors would read as success.
        return errors == 0 ? 0 : 1;
    }
    return sk::RunPlay(play, std::cout, std::cerr);
}
