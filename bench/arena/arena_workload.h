// The arena workload: a 40 x 40 floor with 10 box obstacles, a navigation mesh baked from them,
// N fighters roaming it and N/2 bullets flying through it, run frame after frame as fast as
// the machine goes. Each frame advances game time by one physics step (0.02 s), so every frame
// does the same kind of work and its time is the cost of one step of the whole game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "bench/arena/arena_tally.h"

namespace sk::arena {

struct ArenaOptions {
    int fighters = 100;  // [>= 1]
    int frames = 3000;   // [>= 1]
    uint64_t seed = 1;   // places the fighters and bullets and draws their points
};

// One obstacle: its centre on the floor, its turn about the vertical and its full size.
struct Obstacle {
    float x = 0, z = 0;
    float yawDegrees = 0;
    float width = 1, height = 1, depth = 1;
};

// The ten obstacles, the same on every run: another engine can rebuild the level from them.
std::vector<Obstacle> ObstacleLayout();

struct ArenaFigures {
    int fighters = 0;
    int bullets = 0;
    int frames = 0;
    double frameMedianMs = 0;
    double frameP99Ms = 0;
    double fighterUs = 0;  // median frame time per fighter, microseconds
    double peakRssMb = 0;  // the process's peak resident memory (VmHWM)
    ArenaCounts counts;
};

struct ArenaRun {
    ArenaFigures figures;
    std::string error;  // empty on success
    explicit operator bool() const { return error.empty(); }
};

ArenaRun RunArena(const ArenaOptions& options);

}  // namespace sk::arena
