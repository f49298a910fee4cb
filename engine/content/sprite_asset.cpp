/*
 * Binds three content keys to sprite members; a fresh SpriteAsset supplies their defaults.
 */
#include "engine/content/sprite_asset.h"

namespace sk {

void SpriteAsset::Describe(Schema<SpriteAsset>& s) {
    s.Field("nativeSize", &SpriteAsset::nativeSize);
    s.Field("color", &SpriteAsset::color);
    s.Field("image", &SpriteAsset::image);
}

}  // namespace sk
