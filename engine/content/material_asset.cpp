/*
 * Makes a material's colour settable from content under the key "color".
 */
#include "engine/content/material_asset.h"

namespace sk {

void MaterialAsset::Describe(Schema<MaterialAsset>& s) {
    s.Field("color", &MaterialAsset::color);
}

}  // namespace sk
