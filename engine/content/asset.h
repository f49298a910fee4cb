// Base of every asset type (sprites, materials, gun definitions, state graphs...). Assets are
// read once per run from content/assets/<path>.json and shared: every field that names the same
// file holds a Ref to the same Asset, owned by the content that loaded it.
#pragma once

#include <string>

#include "engine/scene/object.h"

namespace sk {

class Asset : public Object {
  public:
    // The path under content/assets without the extension ("guns/rifle").
    const std::string& assetPath() const { return assetPath_; }

  private:
    friend class ContentStore;
    std::string assetPath_;
};

}  // namespace sk
