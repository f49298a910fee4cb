// The balance report's figures: one row per autopiloted game, summed up per level, written as
// CSV and as one self-contained HTML page. Rows round-trip through games.csv, which is how the
// slices of a sharded batch meet again.
#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace sk {

enum class Outcome { kWon, kLost, kStalled };

struct GameRow {
    int level = 0;
    uint64_t seed = 0;
    Outcome outcome = Outcome::kStalled;
    double seconds = 0;  // game time of play, to the end screen (or to the stall bound)
    int kills = 0;
    int damageTaken = 0;
    double moneyEarned = 0;
    std::vector<std::string> guns;  // short names ("rifle"), in the order they were picked
};

struct LevelSummary {
    int level = 0;
    int games = 0, wins = 0, losses = 0, stalls = 0;
    double winRate = 0;                                     // wins over games
    double lengthP10 = 0, lengthMedian = 0, lengthP90 = 0;  // over games that ended
    double kills = 0, damageTaken = 0, moneyEarned = 0;     // means over all games
    std::map<std::string, int> gunsPicked;                  // games in which each gun was picked
    std::vector<uint64_t> stalledSeeds;
};

// The p-th percentile (0..100) of `values`, interpolated between the nearest ranks; 0 when empty.
double Percentile(std::vector<double> values, double p);

std::vector<LevelSummary> Summarize(const std::vector<GameRow>& rows);

void WriteGamesCsv(const std::vector<GameRow>& rows, std::ostream& out);
// One row of games.csv, with its line end.
void WriteGameRow(const GameRow& row, std::ostream& out);
// Nullopt when `line` is a well-formed row, else what is wrong with it ("seconds: expected ...").
std::optional<std::string> ReadGameRow(const std::string& line, GameRow& row);
// Appends the rows of a games.csv to `rows`; nullopt when well formed, else what is wrong and on
// which line ("games.csv:4: seconds: expected a number, got \"x\"").
std::optional<std::string> ReadGamesCsv(std::istream& in, const std::string& name,
                                        std::vector<GameRow>& rows);

void WriteLevelsCsv(const std::vector<LevelSummary>& levels, std::ostream& out);
void WriteReportHtml(const std::vector<LevelSummary>& levels, std::ostream& out);

// Sorts by level, then seed; nullopt when every (level, seed) is there once, else the first
// game found twice.
std::optional<std::string> SortAndCheckRows(std::vector<GameRow>& rows);

}  // namespace sk
