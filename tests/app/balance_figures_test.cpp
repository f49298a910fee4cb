/*
 * Checks the balance figures from the arithmetic up to the finished report. A small batch of games
 * written by hand goes through the summary, through CSV and back, and through reports cut into
 * slices and merged again, with results that can be worked out on paper. Broken CSV must be
 * refused with its line named and without leaving rows behind. The last tests start the real
 * program and compare whole files, so a batch split over several runs has to give the same bytes
 * as one run.
 */
#include "app/sim/balance_figures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/sim/balance.h"
#include "tests/support/child_process.h"

namespace sk {
namespace {

namespace fs = std::filesystem;

// A hand-made batch: level 1 won in three of four games with one loss, level 2 with a stall.
std::vector<GameRow> HandMade() {
    // The values follow the CSV columns: level, seed, outcome, seconds, kills, damage, money,
    // guns. Level 2 lists seed 7 before seed 5, so the batch is not in seed order.
    return {
        {1, 1, Outcome::kWon, 10, 3, 20, 5, {"pistol", "rifle"}},
        {1, 2, Outcome::kWon, 20, 4, 40, 15, {"pistol"}},
        {1, 3, Outcome::kLost, 30, 1, 100, 0, {"pistol", "rifle"}},
        {1, 4, Outcome::kWon, 40, 4, 0, 20, {"pistol", "smg"}},
        {2, 7, Outcome::kStalled, 600, 0, 10, 0, {"pistol"}},
        {2, 5, Outcome::kLost, 12, 2, 100, 4, {"pistol"}},
    };
}

TEST(BalanceFigures, SumsUpEachLevel) {
    const std::vector<LevelSummary> levels = Summarize(HandMade());
    ASSERT_EQ(levels.size(), 2u);
    const LevelSummary& one = levels[0];
    EXPECT_EQ(one.level, 1);
    EXPECT_EQ(one.games, 4);
    EXPECT_EQ(one.wins, 3);
    EXPECT_EQ(one.losses, 1);
    // 3 wins out of 4 games; the lost game counts in the divisor.
    EXPECT_DOUBLE_EQ(one.winRate, 0.75);
    // Lengths 10, 20, 30, 40: interpolated between ranks.
    EXPECT_DOUBLE_EQ(one.lengthP10, 13);
    // The rank is p / 100 * (n - 1), here 0.5 * 3 = 1.5, halfway between 20 and 30. P10 has rank
    // 0.3 and gives 10 + 0.3 * 10 = 13; P90 has rank 2.7 and gives 30 + 0.7 * 10 = 37.
    EXPECT_DOUBLE_EQ(one.lengthMedian, 25);
    EXPECT_DOUBLE_EQ(one.lengthP90, 37);
    // Means over all four games, lost one included: (3 + 4 + 1 + 4) / 4 = 3 kills, 160 / 4 = 40
    // damage and 40 / 4 = 10 money.
    EXPECT_DOUBLE_EQ(one.kills, 3);
    EXPECT_DOUBLE_EQ(one.damageTaken, 40);
    EXPECT_DOUBLE_EQ(one.moneyEarned, 10);
    // Counts the games that list a gun: the pistol is in all four, the rifle in seeds 1 and 3, the
    // smg in seed 4.
    EXPECT_EQ(one.gunsPicked,
              (std::map<std::string, int>{{"pistol", 4}, {"rifle", 2}, {"smg", 1}}));
    EXPECT_TRUE(one.stalledSeeds.empty());

    // A stall is neither a win nor a loss, and its length is left out of the percentiles.
    const LevelSummary& two = levels[1];
    EXPECT_EQ(two.stalls, 1);
    EXPECT_EQ(two.stalledSeeds, std::vector<uint64_t>{7});
    EXPECT_DOUBLE_EQ(two.winRate, 0);
    // Only the 12 seconds of seed 5 are left. With the stalled 600 the median would be 306.
    EXPECT_DOUBLE_EQ(two.lengthMedian, 12);
}

TEST(BalanceFigures, PercentileEdges) {
    // No values give 0 instead of a division or a read past the end; a level where every game
    // stalled has such an empty list.
    EXPECT_DOUBLE_EQ(Percentile({}, 50), 0);
    EXPECT_DOUBLE_EQ(Percentile({7}, 90), 7);
    // The input is unsorted on purpose: 0 and 100 must give the smallest and largest value, not
    // the first and last.
    EXPECT_DOUBLE_EQ(Percentile({3, 1, 2}, 0), 1);
    EXPECT_DOUBLE_EQ(Percentile({3, 1, 2}, 100), 3);
}

TEST(BalanceFigures, GamesRoundTripThroughCsv) {
    std::ostringstream out;
    WriteGamesCsv(HandMade(), out);
    std::istringstream in(out.str());
    std::vector<GameRow> back;
    ASSERT_EQ(ReadGamesCsv(in, "games.csv", back), std::nullopt);
    ASSERT_EQ(back.size(), HandMade().size());
    // The rows are written a second time and the texts compared, which covers every column without
    // needing an equality operator on GameRow.
    std::ostringstream again;
    WriteGamesCsv(back, again);
    EXPECT_EQ(again.str(), out.str());
}

struct BadCsv {
    const char* name;
    std::string text;
    std::string error;
};

class BalanceCsvErrors : public testing::TestWithParam<BadCsv> {};

TEST_P(BalanceCsvErrors, NameTheLineAndTheColumnAndKeepNothing) {
    std::istringstream in(GetParam().text);
    // Starts with one row in place, so the size check below catches both a reader that adds rows
    // before it fails and one that clears the caller's list.
    std::vector<GameRow> rows = {GameRow{}};
    const auto problem = ReadGamesCsv(in, "slice/games.csv", rows);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, GetParam().error);
    EXPECT_EQ(rows.size(), 1u);  // nothing of a broken file is taken
}

const std::string kHeader = "level,seed,outcome,seconds,kills,damage_taken,money_earned,guns\n";
const std::string kGood = "1,1,won,10.000,3,20,5.00,pistol\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, BalanceCsvErrors,
    testing::Values(
        BadCsv{"NoHeader", kGood,
               "slice/games.csv:1: expected the header "
               "\"level,seed,outcome,seconds,kills,damage_taken,money_earned,guns\""},
        BadCsv{"ShortRow", kHeader + kGood + "1,2,won\n",
               "slice/games.csv:3: expected 8 columns, got 3"},
        BadCsv{"NotANumber", kHeader + "1,2,won,abc,3,20,5.00,pistol\n",
               "slice/games.csv:2: seconds: expected a number of 0 or more, got \"abc\""},
        BadCsv{"Negative", kHeader + "1,2,won,1,-3,20,5.00,pistol\n",
               "slice/games.csv:2: kills: expected a number of 0 or more, got \"-3\""},
        BadCsv{"UnknownOutcome", kHeader + "1,2,draw,1,3,20,5.00,pistol\n",
               "slice/games.csv:2: outcome: expected won, lost or stalled, got \"draw\""}),
    [](const testing::TestParamInfo<BadCsv>& info) { return info.param.name; });

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives each test a folder for its slices and reports, removed afterwards.
class BalanceMerge : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "balance-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(BalanceMerge, SlicesMergedGiveTheReportOfOneRun) {
    std::ostringstream err;
    // The false asks for the full report. The slices below pass true and get their CSV files
    // without report.html.
    ASSERT_TRUE(WriteBalanceReport(HandMade(), (dir / "whole").string(), false, err)) << err.str();
    // Three slices, cut the way --shard K/3 cuts a batch, each in its own folder.
    const std::vector<GameRow> all = HandMade();
    std::vector<std::string> slices;
    for (size_t k = 0; k < 3; ++k) {
        std::vector<GameRow> slice;
        // With six rows and a step of 3, the slices hold rows 0 and 3, 1 and 4, 2 and 5. Joined in
        // that order they differ from the original batch, so equal files below require the merge
        // to restore a common order.
        for (size_t i = k; i < all.size(); i += 3) {
            slice.push_back(all[i]);
        }
        slices.push_back((dir / ("slice" + std::to_string(k))).string());
        ASSERT_TRUE(WriteBalanceReport(slice, slices.back(), true, err)) << err.str();
        EXPECT_FALSE(fs::exists(fs::path(slices.back()) / "report.html"));
    }
    std::ostringstream out;
    ASSERT_EQ(MergeBalance(slices, (dir / "merged").string(), out, err), 0) << err.str();
    for (const char* file : {"games.csv", "levels.csv", "report.html"}) {
        EXPECT_EQ(ReadAll(dir / "merged" / file), ReadAll(dir / "whole" / file)) << file;
    }
    EXPECT_NE(ReadAll(dir / "merged" / "report.html").find("<svg"), std::string::npos);
}

TEST_F(BalanceMerge, ASliceGivenTwiceIsRefused) {
    std::ostringstream err, out;
    const std::string slice = (dir / "slice").string();
    ASSERT_TRUE(WriteBalanceReport(HandMade(), slice, true, err));
    EXPECT_EQ(MergeBalance({slice, slice}, (dir / "merged").string(), out, err), 1);
    // All six games are repeated, but the merge stops at the first and reports one line.
    EXPECT_EQ(err.str(), "level 1 seed 1 is there twice\n");
    EXPECT_FALSE(fs::exists(dir / "merged" / "report.html"));
}

TEST_F(BalanceMerge, ABrokenSliceNamesItsFile) {
    fs::create_directories(dir / "bad");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // merge reads it.
    std::ofstream(dir / "bad" / "games.csv") << kHeader << "1,2,won,1,3\n";
    std::ostringstream err, out;
    EXPECT_EQ(MergeBalance({(dir / "bad").string()}, (dir / "merged").string(), out, err), 1);
    EXPECT_EQ(err.str(), (dir / "bad" / "games.csv").string() + ":2: expected 8 columns, got 5\n");
}

}  // namespace
}  // namespace sk

namespace sk {
namespace {

// The exit status of `skirmish ARGUMENTS... --content SHIPPED`; a run past its deadline fails
// the test, named.
int RunSkirmish(const std::string& arguments) {
    std::vector<std::string> argv = {SKIRMISH_BINARY};
    std::istringstream words(arguments);
    // Splits at white space with no quoting, so an argument, paths included, must not contain a
    // space.
    for (std::string word; words >> word;) {
        argv.push_back(word);
    }
    argv.insert(argv.end(), {"--content", SKIRMISH_SOURCE_CONTENT});
    const test::ChildRun run = test::RunProgram(argv, std::chrono::seconds(45));
    EXPECT_FALSE(run.timedOut) << run.problem;
    return run.status;
}

// Real games: two slices played apart and merged give the files of the batch played at once.
TEST_F(BalanceMerge, ShardedGamesMergeIntoTheSameReport) {
    const std::string batch = "balance --levels 1 --seeds 4";
    // The three runs use 2, 3 and 1 jobs, so equal files also show that the number of jobs does
    // not affect the results.
    ASSERT_EQ(RunSkirmish(batch + " --jobs 2 --out " + (dir / "whole").string()), 0);
    ASSERT_EQ(RunSkirmish(batch + " --shard 1/2 --jobs 3 --out " + (dir / "a").string()), 0);
    ASSERT_EQ(RunSkirmish(batch + " --shard 2/2 --jobs 1 --out " + (dir / "b").string()), 0);
    std::ostringstream out, err;
    // The slices are given in reverse, b before a, as the order of the folders must not matter.
    ASSERT_EQ(MergeBalance({(dir / "b").string(), (dir / "a").string()}, (dir / "merged").string(),
                           out, err),
              0)
        << err.str();
    for (const char* file : {"games.csv", "levels.csv", "report.html"}) {
        EXPECT_EQ(ReadAll(dir / "merged" / file), ReadAll(dir / "whole" / file)) << file;
    }
}

TEST(BalanceCommand, RangesThatHoldNoLevelAreRefused) {
    // Level 0 is below the first level, 3-1 runs backwards and shard 3 of 2 does not exist. Each
    // is a fault in the arguments, hence status 2.
    EXPECT_EQ(RunSkirmish("balance --levels 0-2 --seeds 1 --out /nonexistent/never"), 2);
    EXPECT_EQ(RunSkirmish("balance --levels 3-1 --seeds 1 --out /nonexistent/never"), 2);
    EXPECT_EQ(RunSkirmish("balance --shard 3/2 --seeds 1 --out /nonexistent/never"), 2);
}

}  // namespace
}  // namespace sk
