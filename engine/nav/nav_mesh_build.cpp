// NavMesh::Build: the Recast pipeline from boxes to Detour's mesh.
#include <cmath>

#include "engine/core/internal/glm_convert.h"
#include "engine/core/text.h"
#include "engine/nav/internal/box_geometry.h"
#include "engine/nav/internal/box_rasterizer.h"
#include "engine/nav/internal/build_input_check.h"
#include "engine/nav/internal/detour_mesh.h"
#include "engine/nav/internal/nav_mesh_detail.h"

namespace sk {
namespace {

// Fixed tuning of the later stages; cells are horizontal voxels.
constexpr int kMaxGridSide = 2048;      // cells a side: 600 m at the default cell size
// An area, not a length: 400 cells of 0.3 by 0.3 are 36 square units.
constexpr int kMergeRegionCells = 400;  // smaller regions merge into neighbours
constexpr float kEdgeMaxError = 1.3f;   // cells a simplified contour may stray
constexpr float kEdgeMaxLength = 12.f;  // world units of one polygon edge
constexpr int kVertsPerPoly = 6;
constexpr float kDetailSampleCells = 6.f;  // spacing of height samples
constexpr float kDetailMaxErrorCells = 1.f;

// Keeps Recast's last error message for the build result.
class BuildContext : public rcContext {
  public:
    // True turns on rcContext's logging; without it doLog would not be called and failures would
    // carry no reason.
    BuildContext() : rcContext(true) {}
    std::string lastError;

  protected:
    // A later error overwrites an earlier one; warnings and progress messages are dropped.
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category == RC_LOG_ERROR) {
            lastError.assign(message, static_cast<size_t>(length));
        }
    }
};

// The null mesh is what marks the result as failed; the text only explains it.
NavBuildResult Fail(std::string why) {
    return {nullptr, std::move(why)};
}

// Works on a copy, so the caller's boxes keep their rotations as given. A quaternion off unit
// length could scale or distort the corners it turns.
std::vector<NavBox> WithUnitRotations(const std::vector<NavBox>& boxes) {
    std::vector<NavBox> out = boxes;
    for (NavBox& b : out) {
        b.rotation = FromGlm(glm::normalize(ToGlm(b.rotation)));
    }
    return out;
}

// Starts from inverted infinities so that the first corner sets both limits; an empty list would
// leave them inverted, so Build checks its input first. Corners are used because a rotated box
// reaches further along the world axes than its half extents.
void Bounds(const std::vector<NavBox>& boxes, float* bmin, float* bmax) {
    for (int i = 0; i < 3; ++i) {
        bmin[i] = INFINITY;
        bmax[i] = -INFINITY;
    }
    for (const NavBox& box : boxes) {
        for (const Vector3& c : nav::BoxCorners(box)) {
            const float p[3] = {c.x, c.y, c.z};
            rcVmin(bmin, p);
            rcVmax(bmax, p);
        }
    }
}

}  // namespace

// Runs the stages in a fixed order, each fed by earlier ones: heightfield, compact field, regions,
// contours, polygons, height detail, Detour mesh. The first failure returns at once, and the
// owning pointers release what was made so far. NavPrefetch calls this on its worker thread, so
// nothing here may touch the scene.
NavBuildResult NavMesh::Build(const std::vector<NavBox>& input, const NavBuildSettings& s) {
    if (auto error = nav::CheckBuildInput(input, s)) {
        return Fail(*error);
    }
    const std::vector<NavBox> boxes = WithUnitRotations(input);
    float bmin[3], bmax[3];
    Bounds(boxes, bmin, bmax);
    int width = 0, depth = 0;
    rcCalcGridSize(bmin, bmax, s.cellSize, &width, &depth);
    // Stays a float until it has passed the limit, since converting an enormous ratio to an
    // integer would be undefined.
    const float layers = std::ceil((bmax[1] - bmin[1]) / s.cellHeight);
    if (width > kMaxGridSide || depth > kMaxGridSide || layers > RC_SPAN_MAX_HEIGHT) {
        return Fail("navigation mesh: the boxes span " + std::to_string(width) + " x " +
                    std::to_string(depth) + " cells and " + FormatGeneral(layers) +
                    " layers; at most " + std::to_string(kMaxGridSide) + " a side and " +
                    std::to_string(RC_SPAN_MAX_HEIGHT) + " layers");
    }
    // Height and radius round up and climb rounds down, so voxel rounding never grants an agent
    // more than it asked for. A radius of 0.5 at cell size 0.3 takes 2 cells, 0.6 units; a climb
    // of 0.5 at cell height 0.2 takes 2 layers, 0.4 units.
    const int walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    const int walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    const int walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));

    BuildContext ctx;
    // Falls back to the stage's name alone when Recast logged nothing, as after a failed
    // allocation.
    auto recastFailed = [&ctx](const char* stage) {
        std::string why = std::string("navigation mesh: ") + stage + " failed";
        return Fail(ctx.lastError.empty() ? why : why + ": " + ctx.lastError);
    };

    nav::RecastPtr<rcHeightfield> field(rcAllocHeightfield());
    if (!field ||
        !rcCreateHeightfield(&ctx, *field, width, depth, bmin, bmax, s.cellSize, s.cellHeight)) {
        return recastFailed("making the heightfield");
    }
    if (!nav::RasterizeBoxes(ctx, *field, boxes, s.agentMaxSlope, walkableClimb)) {
        return recastFailed("rasterizing the boxes");
    }
    // Goes before the ledge filter: it makes low obstacles walkable again, and run later it could
    // bring back spans the ledge filter had removed.
    rcFilterLowHangingWalkableObstacles(&ctx, walkableClimb, *field);
    rcFilterLedgeSpans(&ctx, walkableHeight, walkableClimb, *field);
    rcFilterWalkableLowHeightSpans(&ctx, walkableHeight, *field);

    nav::RecastPtr<rcCompactHeightfield> compact(rcAllocCompactHeightfield());
    if (!compact ||
        !rcBuildCompactHeightfield(&ctx, walkableHeight, walkableClimb, *field, *compact)) {
        return recastFailed("compacting the heightfield");
    }
    // The compact field holds its own data, so the larger heightfield's memory is freed before the
    // remaining stages.
    field.reset();
    // Truncates to whole cells: 5 square units at cell size 0.3 are 55.6 cells, so 55.
    const int minRegionCells = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    // The order matters: distances are measured on the area already shrunk by the agent's radius,
    // and the regions grow from those distances. The border is 0 because the whole level is one
    // piece without neighbouring tiles.
    if (!rcErodeWalkableArea(&ctx, walkableRadius, *compact) ||
        !rcBuildDistanceField(&ctx, *compact) ||
        !rcBuildRegions(&ctx, *compact, 0, minRegionCells, kMergeRegionCells)) {
        return recastFailed("finding regions");
    }
    nav::RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, kEdgeMaxError,
                                      static_cast<int>(kEdgeMaxLength / s.cellSize), *contours)) {
        return recastFailed("tracing contours");
    }
    nav::RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, kVertsPerPoly, *polys)) {
        return recastFailed("making polygons");
    }
    // Recast counts an empty mesh as success, so this case needs its own test and message.
    if (polys->npolys == 0) {
        return Fail(
            "navigation mesh: nothing walkable: no surface is flat, wide and open "
            "enough for an agent of radius " +
            FormatGeneral(s.agentRadius) + " and height " + FormatGeneral(s.agentHeight));
    }
    // Heights are sampled from the compact field, which therefore has to live until this stage is
    // over. At the default sizes samples lie 1.8 units apart and may be 0.2 off.
    nav::RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, kDetailSampleCells * s.cellSize,
                                          kDetailMaxErrorCells * s.cellHeight, *detail)) {
        return recastFailed("sampling polygon heights");
    }
    // Recast leaves every flag 0, which Detour's filters exclude.
    for (int i = 0; i < polys->npolys; ++i) {
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? nav::kWalkableFlag : 0;
    }
    std::string error;
    std::unique_ptr<Detail> packed = nav::CreateDetourMesh(*polys, *detail, s, error);
    if (!packed) {
        return Fail(std::move(error));
    }
    // Uses new directly because make_unique cannot reach the private constructor.
    return {std::unique_ptr<NavMesh>(new NavMesh(std::move(packed))), {}};
}

}  // namespace sk
