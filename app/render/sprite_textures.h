// GL textures of the sprites' PNG files, read through the content source (which keeps paths
// inside the content folder) on first use and kept for the run.
#pragma once

#include <map>
#include <string>

#include "engine/content/content_source.h"
#include "engine/content/sprite_asset.h"

namespace sk {

struct SpriteTexture {
    unsigned texture = 0;  // GL name; 0 when the sprite has no picture or it could not be read
    int width = 0, height = 0;
};

class SpriteTextures {
  public:
    explicit SpriteTextures(const ContentSource& source) : source_(source) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // A file that cannot be read or decoded warns once and reads as no picture from then on.
    const SpriteTexture& Find(const SpriteAsset& sprite);

  private:
    SpriteTexture Load(const std::string& path) const;

    const ContentSource& source_;
    std::map<std::string, SpriteTexture, std::less<>> textures_;
};

}  // namespace sk
