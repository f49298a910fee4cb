// build.json's "layerCollisions": which named layers meet which.
//
//   "layerCollisions": {"UI": [], "Bullet": ["Player", "Enemy", "Ground"]}
//
// A layer given here meets exactly the layers of its list (its own only if listed); a layer not
// given meets every layer. Meeting goes both ways, so two layers meet unless either one's list
// leaves the other out. Every name must be one of the build's layers.
#pragma once

#include <array>
#include <string>

#include "engine/content/content_error.h"
#include "engine/content/internal/field_codec.h"
#include "engine/scene/layers.h"

namespace sk {

using LayerMeets = std::array<LayerMask, Layers::kCount>;  // per layer, the layers it meets

// `names` are the build's layer names (empty: no layer). Rules with an error are left out.
LayerMeets ReadLayerCollisions(const Json& rules,
                               const std::array<std::string, Layers::kCount>& names,
                               const std::string& file, ContentErrors& errors);

}  // namespace sk
