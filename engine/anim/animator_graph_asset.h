// A state graph as content names it ("asset:anim/enemy"): the file is
// {"type": "animator_graph", ...the graph as internal/animator_graph_loader.h reads it}. Every
// controller that names the file runs the one shared graph.
#pragma once

#include <memory>

#include "engine/anim/animator_graph.h"
#include "engine/content/asset.h"
#include "engine/content/schema.h"

namespace sk {

class AnimatorGraphAsset final : public Asset {
  public:
    // Null when the file had errors; the load reported them.
    std::shared_ptr<const AnimatorGraph> graph;

    static void Describe(Schema<AnimatorGraphAsset>& s);

  private:
    static void Decode(AnimatorGraphAsset& asset, const AssetDocument& file);
};

}  // namespace sk
