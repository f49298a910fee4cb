// `skirmish balance`: autopiloted games over levels and seeds, in parallel, summed up in a report.
// docs/balance.md describes the command, the report and how to spread a batch over machines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/sim/balance_figures.h"

namespace sk {

struct BalanceOptions {
    std::string contentDir;
    std::string levels = "1";  // "A-B" or "A"
    int seeds = 100;           // seeds 1..seeds for each level
    int jobs = 0;              // worker processes; 0: one per core
    std::string out = "balance";
    std::string shard;  // "K/N": only the K-th of N slices, raw figures only; empty: all
};

// Exit status: 0 when every game ran; 1 when the content cannot be loaded or a file not written;
// 2 for bad usage.
int RunBalance(const BalanceOptions& options, std::ostream& out, std::ostream& err);

// Builds the one report in `outDir` from the games.csv of each slice folder.
int MergeBalance(const std::vector<std::string>& sliceDirs, const std::string& outDir,
                 std::ostream& out, std::ostream& err);

// Writes games.csv, levels.csv and report.html of `rows` into `dir`; false with the reason on
// `err`.
bool WriteBalanceReport(std::vector<GameRow> rows, const std::string& dir, bool rawOnly,
                        std::ostream& err);

}  // namespace sk
