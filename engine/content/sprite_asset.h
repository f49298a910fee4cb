// A sprite: its native size in canvas units, a tint, and optionally a PNG under the content
// folder that the window draws (the engine itself never reads the image).
#pragma once

#include "engine/content/asset.h"
#include "engine/content/schema.h"

namespace sk {

class SpriteAsset final : public Asset {
  public:
    Vector2 nativeSize{100, 100};
    Color color{1, 1, 1, 1};
    ContentPath image;

    static void Describe(Schema<SpriteAsset>& s);
};

}  // namespace sk
