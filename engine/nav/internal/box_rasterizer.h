// Puts navigation boxes into a Recast heightfield.
#pragma once

#include <vector>

#include "engine/nav/nav_box.h"

class rcContext;
struct rcHeightfield;

namespace sk::nav {

// Rasterizes every triangle of every box (walkable where no steeper than `maxSlopeDegrees`),
// then fills each box's volume as solid. Surfaces alone leave the floor under a tall box open
// (the box's bottom face merges into it and the box's top is far enough above to stand
// under); the fill joins the floor and the box into one column whose top is the box's top.
// Faces that look straight down are left out: the same heightfield comes without them.
// False when Recast runs out of memory.
bool RasterizeBoxes(rcContext& context, rcHeightfield& field, const std::vector<NavBox>& boxes,
                    float maxSlopeDegrees, int walkableClimb);

// Adds, for every cell whose centre line crosses the box, a solid span from where the line
// enters the box to where it leaves. Its area is null: merged under a walkable top within the
// climb threshold, Recast keeps the top's area, so the box's own top stays walkable.
bool FillBoxVolume(rcContext& context, rcHeightfield& field, const NavBox& box, int walkableClimb);

}  // namespace sk::nav
