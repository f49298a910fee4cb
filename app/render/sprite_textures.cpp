/*
 * Loads each sprite picture into a GL texture the first time it is asked for and caches the result
 * by path, failures included. Textures are deleted with the cache, so the GL context must still be
 * current then.
 */
#include "app/render/sprite_textures.h"

#include <epoxy/gl.h>
#include <stb_image.h>

#include "engine/core/log.h"

namespace sk {

SpriteTextures::~SpriteTextures() {
    for (const auto& [path, t] : textures_) {
        if (t.texture) {
            glDeleteTextures(1, &t.texture);
        }
    }
}

// The reference stays good as the cache grows, because std::map does not move its entries.
const SpriteTexture& SpriteTextures::Find(const SpriteAsset& sprite) {
    static const SpriteTexture none;
    const std::string& path = sprite.image.path;
    if (path.empty()) {
        return none;
    }
    auto it = textures_.find(path);
    if (it == textures_.end()) {
        // A failed load is stored too, as texture 0, so the file is not tried again on every
        // lookup.
        it = textures_.emplace(path, Load(path)).first;
    }
    return it->second;
}

SpriteTexture SpriteTextures::Load(const std::string& path) const {
    const ReadResult file = source_.Read(path);
    if (!file.ok) {
        Log::Warning(source_.Display(path) + ": " + file.error + "; its sprites are drawn plain");
        return {};
    }
    SpriteTexture t;
    // Receives the file's own channel count; the pixels are RGBA regardless, as the final 4 asks.
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.text.data()),
                                            static_cast<int>(file.text.size()), &t.width, &t.height,
                                            &channels, 4);
    if (!pixels) {
        Log::Warning(source_.Display(path) + ": not a picture stb_image reads (" +
                     stbi_failure_reason() + "); its sprites are drawn plain");
        return {};
    }
    glGenTextures(1, &t.texture);
    glBindTexture(GL_TEXTURE_2D, t.texture);
    // The default minifying filter needs mipmaps, and with only level 0 uploaded the texture would
    // be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // glTexImage2D has already copied the pixels.
    stbi_image_free(pixels);
    return t;
}

}  // namespace sk
