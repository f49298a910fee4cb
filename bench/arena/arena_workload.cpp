/*
 * Builds the arena from its options, steps it frame by frame and times each step. The order
 * matters: the random generator is seeded first, the floor and obstacles are laid, the navigation
 * mesh is built, and only then are fighters put on points of that mesh. Obstacles come from a
 * separate generator with a fixed seed, so the run's seed changes the fighters' places but not the
 * level. The components' counts are read from the engine's ArenaTally once the last frame is done.
 */
#include "bench/arena/arena_workload.h"

#include <algorithm>
#include <chrono>
#include <fstream>

#include "bench/arena/arena_bullet.h"
#include "bench/arena/arena_fighter.h"
#include "bench/arena/arena_layers.h"
#include "engine/core/random.h"
#include "engine/nav/nav_world.h"
#include "engine/physics/physics.h"

namespace sk::arena {
namespace {

constexpr float kStep = 0.02f;          // game seconds per frame: one physics step
constexpr float kFighterRadius = 0.3f;  // world units
constexpr float kFighterHeight = 1.8f;  // world units
constexpr float kBulletSize = 0.2f;     // world units, edge of the bullet's trigger cube
constexpr float kStartSpacing = 0.7f;   // fighters start at least this far apart
constexpr uint64_t kLayoutSeed = 20261225;

void AddBox(Engine& engine, const char* name, Vector3 centre, float yaw, Vector3 size, int layer) {
    SceneObject* o = engine.CreateObject(name);
    o->setLayer(layer);
    o->transform().setPosition(centre);
    o->transform().setEulerAngles({0, yaw, 0});
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->navigationStatic = true;
}

void BuildLevel(Engine& engine) {
    // The box is 1 thick and centred at -0.5, so its top lies at height 0, where the obstacles
    // stand: one 2 high is centred at 1.
    AddBox(engine, "floor", {0, -0.5f, 0}, 0, {2 * kArenaHalf, 1, 2 * kArenaHalf}, 0);
    for (const Obstacle& o : ObstacleLayout()) {
        AddBox(engine, "obstacle", {o.x, o.height / 2, o.z}, o.yawDegrees,
               {o.width, o.height, o.depth}, kObstacleLayer);
    }
}

// Random points of the mesh, apart from each other, so that no two capsules start inside
// one another.
std::vector<Vector3> StartPoints(const NavMesh& mesh, int count) {
    std::vector<Vector3> points;
    // Guesses stay one unit inside the floor's edge, from -19 to 19.
    const float reach = kArenaHalf - 1;
    while (static_cast<int>(points.size()) < count) {
        const Vector3 guess{Random::Range(-reach, reach), 0, Random::Range(-reach, reach)};
        // A guess with no mesh close by, such as one deep inside an obstacle, gives nothing and is
        // drawn again.
        const std::optional<Vector3> p = mesh.ClosestPoint(guess, {0.5f, 1, 0.5f});
        if (!p) {
            continue;
        }
        const bool crowded = std::any_of(points.begin(), points.end(), [&](Vector3 q) {
            // Comparing squares avoids a root. Two fighters of radius 0.3 touch at 0.6, so a
            // spacing of 0.7 leaves a gap of 0.1.
            return (q - *p).sqrMagnitude() < kStartSpacing * kStartSpacing;
        });
        if (!crowded) {
            points.push_back(*p);
        }
    }
    return points;
}

void AddFighter(Engine& engine, Vector3 at, int index) {
    SceneObject* o = engine.CreateObject("fighter");
    o->setLayer(kFighterLayer);
    o->transform().setPosition(at);
    auto* mover = o->AddComponent<CharacterMover>();
    mover->radius = kFighterRadius;
    mover->height = kFighterHeight;
    // Raising the centre by half the height puts the object's own position at the feet, which is
    // why a mesh point can be used as it is.
    mover->center = {0, kFighterHeight / 2, 0};
    auto* volume = o->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {2 * kFighterRadius, kFighterHeight, 2 * kFighterRadius};
    volume->center = {0, kFighterHeight / 2, 0};
    auto* fighter = o->AddComponent<ArenaFighter>();
    // Spreads the looks over the period: with a period of 25, fighters 0 and 25 look in the same
    // step and fighter 1 one step later.
    fighter->lookPhase = index % fighter->lookPeriod;
}

void AddBullet(Engine& engine, int index) {
    SceneObject* o = engine.CreateObject("bullet");
    o->setLayer(kBulletLayer);
    auto* volume = o->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    volume->size = {kBulletSize, kBulletSize, kBulletSize};
    auto* bullet = o->AddComponent<ArenaBullet>();
    // Starting ages are spread in the same way, so the bullets do not all begin at age 0.
    bullet->age = index % bullet->lifeSteps;
}

// Kilobytes of VmHWM in /proc/self/status, as megabytes; 0 where there is none.
double PeakRssMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
        // Drops the rest of the line, so that the next word read is again the key at the start of
        // a line.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The value below which `share` of the sorted samples lie (nearest rank).
double Percentile(const std::vector<double>& sorted, double share) {
    // Adding 0.5 before the cast rounds to the nearest index: for 200 samples, 0.99 gives 197.01
    // and so index 197, and 0.5 gives 99.5 and so index 100. There must be at least one sample,
    // since size() - 1 would wrap around on an empty vector.
    const size_t rank = static_cast<size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[rank];
}

}  // namespace

std::vector<Obstacle> ObstacleLayout() {
    // A local generator keeps the layout apart from Random: neither the run's seed nor earlier
    // draws can change it.
    Pcg32 rng(kLayoutSeed, 1);
    auto draw = [&rng](float a, float b) { return FloatFromBits(rng.Next(), a, b); };
    std::vector<Obstacle> layout(10);
    for (Obstacle& o : layout) {
        // The order of the draws is part of the layout. Swapping two of these lines, or adding a
        // draw, changes the obstacles.
        o.x = draw(-15, 15);
        o.z = draw(-15, 15);
        o.yawDegrees = draw(0, 90);
        o.width = draw(1, 4);
        o.height = 2;
        o.depth = draw(1, 4);
    }
    return layout;
}

ArenaRun RunArena(const ArenaOptions& options) {
    // Percentile needs a sample and the time per fighter divides by the fighters, so neither count
    // may be 0.
    if (options.fighters < 1 || options.frames < 1) {
        return {{}, "fighters and frames must be at least 1"};
    }
    Random::Seed(options.seed);
    Engine engine;
    BuildLevel(engine);
    NavWorld& nav = engine.Service<NavWorld>();
    // The mesh is built for the size given to the movers, so these must be set before the rebuild.
    nav.buildSettings.agentRadius = kFighterRadius;
    nav.buildSettings.agentHeight = kFighterHeight;
    std::string error;
    if (!nav.RebuildFromScene(&error)) {
        return {{}, "navigation mesh: " + error};
    }
    const std::vector<Vector3> starts = StartPoints(*nav.mesh(), options.fighters);
    for (int i = 0; i < options.fighters; ++i) {
        AddFighter(engine, starts[static_cast<size_t>(i)], i);
    }
    // Integer division rounds down: 101 fighters get 50 bullets, and a single fighter gets none.
    const int bullets = options.fighters / 2;
    for (int i = 0; i < bullets; ++i) {
        AddBullet(engine, i);
    }

    std::vector<double> frameMs(static_cast<size_t>(options.frames));
    // No frame runs before this loop, so the first sample includes whatever the new objects do in
    // their first frame.
    for (double& ms : frameMs) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(kStep);
        const auto end = std::chrono::steady_clock::now();
        ms = std::chrono::duration<double, std::milli>(end - start).count();
    }
    std::sort(frameMs.begin(), frameMs.end());

    ArenaRun run;
    ArenaFigures& f = run.figures;
    f.fighters = options.fighters;
    f.bullets = bullets;
    f.frames = options.frames;
    f.frameMedianMs = Percentile(frameMs, 0.5);
    f.frameP99Ms = Percentile(frameMs, 0.99);
    // Milliseconds times 1000 are microseconds: a median of 0.5 ms with 100 fighters is 5 us each.
    f.fighterUs = f.frameMedianMs * 1000 / options.fighters;
    // The peak belongs to the whole process, so an earlier, larger run in the same process would
    // show here too.
    f.peakRssMb = PeakRssMb();
    f.counts = engine.Service<ArenaTally>().counts;
    return run;
}

}  // namespace sk::arena
