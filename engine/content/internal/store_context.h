// What the two file readers share as decoding contexts: templates, assets, layer names and
// files all come from the content store.
#pragma once

#include <string>
#include <string_view>

#include "engine/content/internal/field_codec.h"

namespace sk {

class ContentStore;

class StoreContext : public DecodeContext {
  public:
    ObjectTemplate* FindTemplate(std::string_view name, std::string& error) override;
    Asset* FindAsset(std::string_view path, std::string& error) override;
    int LayerNamed(std::string_view name) const override;
    std::string ProbeFile(std::string_view path) const override;

  protected:
    StoreContext(ContentStore& store, ContentErrors& errors) : store_(store), errors_(errors) {}

    ContentStore& store_;
    ContentErrors& errors_;
};

}  // namespace sk
