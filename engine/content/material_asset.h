// A material: the colour a surface is drawn with.
#pragma once

#include "engine/content/asset.h"
#include "engine/content/schema.h"

namespace sk {

class MaterialAsset final : public Asset {
  public:
    Color color{1, 1, 1, 1};

    static void Describe(Schema<MaterialAsset>& s);
};

}  // namespace sk
