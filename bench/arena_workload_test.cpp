// Keeps the arena workload working: a short run must do every kind of its work, the same way
// for the same seed. Times are never checked here; the figures are for the benchmark runs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bench/arena/arena_report.h"
#include "bench/arena/arena_workload.h"

namespace sk::arena {
namespace {

constexpr int kLookSteps = 25;  // a fighter looks around every 0.5 s of 0.02 s steps

ArenaFigures RunFor(int fighters, int frames, uint64_t seed) {
    const ArenaRun run = RunArena({fighters, frames, seed});
    EXPECT_TRUE(run) << run.error;
    return run.figures;
}

TEST(ArenaWorkload, AShortRunDoesEveryKindOfWork) {
    const ArenaFigures f = RunFor(100, 200, 1);
    const ArenaCounts& c = f.counts;
    EXPECT_EQ(f.fighters, 100);
    EXPECT_EQ(f.bullets, 50);
    EXPECT_EQ(f.frames, 200);
    // Every fighter looks once per period, whatever its phase.
    EXPECT_EQ(c.queries, 100u * 200 / kLookSteps);
    // Every fighter starts with a path; some arrive and take another.
    EXPECT_GT(c.paths, 100u);
    EXPECT_GT(c.arrivals, 0u);
    EXPECT_GE(c.paths, c.arrivals);
    EXPECT_GT(c.hits, 0u);
    EXPECT_GT(c.rays, 0u);
    EXPECT_LE(c.rays, c.queries);
    EXPECT_LE(c.blocked, c.rays);
    EXPECT_GT(c.notices, 0u);
    EXPECT_GT(f.frameMedianMs, 0);
    EXPECT_GE(f.frameP99Ms, f.frameMedianMs);
    EXPECT_GT(f.peakRssMb, 0);
}

// 50 fighters look 2 at a time, one pair per step, not all 50 in the first step of each period.
TEST(ArenaWorkload, LooksAreStaggeredOverTheirPeriod) {
    for (const int frames : {1, 2, 24, 25, 26}) {
        EXPECT_EQ(RunFor(50, frames, 1).counts.queries, 2u * static_cast<uint64_t>(frames))
            << frames << " frames";
    }
}

TEST(ArenaWorkload, TheSeedDecidesTheWork) {
    const ArenaCounts a = RunFor(40, 150, 7).counts;
    const ArenaCounts b = RunFor(40, 150, 7).counts;
    const ArenaCounts other = RunFor(40, 150, 8).counts;
    const auto tuple = [](const ArenaCounts& c) {
        return std::tuple(c.paths, c.arrivals, c.queries, c.hits, c.rays, c.blocked, c.notices);
    };
    EXPECT_EQ(tuple(a), tuple(b));
    EXPECT_NE(tuple(a), tuple(other));
}

TEST(ArenaWorkload, RefusesAnEmptyRun) {
    for (const ArenaOptions& options : {ArenaOptions{0, 10, 1}, ArenaOptions{10, 0, 1}}) {
        const ArenaRun run = RunArena(options);
        EXPECT_FALSE(run);
        EXPECT_NE(run.error.find("at least 1"), std::string::npos) << run.error;
    }
}

TEST(ArenaWorkload, TheJsonCarriesTheFiguresAndCounts) {
    ArenaFigures f;
    f.fighters = 10;
    f.frames = 30;
    f.frameMedianMs = 0.5;
    f.frameP99Ms = 0.75;
    f.peakRssMb = 12.5;
    f.counts = {1, 2, 3, 4, 5, 6, 7};
    const nlohmann::json json = nlohmann::json::parse(ArenaJson(f));
    EXPECT_EQ(json.at("frames"), 30);
    EXPECT_EQ(json.at("frame_median_ms"), 0.5);
    EXPECT_EQ(json.at("frame_p99_ms"), 0.75);
    EXPECT_EQ(json.at("peak_rss_mb"), 12.5);
    const std::pair<const char*, int> counts[] = {
        {"paths", 1}, {"arrivals", 2},     {"queries", 3},        {"hits", 4},
        {"rays", 5},  {"rays_blocked", 6}, {"trigger_notices", 7}};
    for (const auto& [key, value] : counts) {
        EXPECT_EQ(json.at(key), value) << key;
    }
}

}  // namespace
}  // namespace sk::arena
