#include "engine/anim/animator_graph_asset.h"

#include "engine/anim/internal/animator_graph_loader.h"
#include "engine/content/internal/asset_document.h"

namespace sk {

void AnimatorGraphAsset::Describe(Schema<AnimatorGraphAsset>& s) {
    s.DecodeWith(&AnimatorGraphAsset::Decode);
}

void AnimatorGraphAsset::Decode(AnimatorGraphAsset& asset, const AssetDocument& file) {
    // The loader refuses keys it does not know, and "type" is the asset file's, not the graph's.
    Json graph = file.json;
    graph.erase("type");
    if (std::optional<AnimatorGraph> loaded =
            LoadAnimatorGraph(graph, file.file, file.errors, file.context)) {
        asset.graph = std::make_shared<const AnimatorGraph>(std::move(*loaded));
    }
}

}  // namespace sk
