// Reads an asset file: {"type": "sprite", ...fields}. Assets have no objects of their own, so
// "#id" references are refused; templates and other assets are fine.
#pragma once

#include <memory>
#include <string>

#include "engine/content/asset.h"
#include "engine/content/internal/field_codec.h"

namespace sk {

class ContentStore;

class AssetReader final : public DecodeContext {
  public:
    AssetReader(ContentStore& store, ContentErrors& errors, std::string file)
        : store_(store), errors_(errors), file_(file), decoder_(errors, std::move(file), *this) {}

    // An instance of the type the file names; null with an error when it names none.
    std::unique_ptr<Asset> Create(const Json& doc);
    // Its fields, or the whole file for a type that reads its own (TypeInfo::decode).
    void ReadFields(const Json& doc, Asset& asset);

    bool FindLocal(std::string_view id, std::string_view type, RefTarget target,
                   const std::function<bool(Object*)>& fits, std::string_view want,
                   LocalTarget& out, Object*& witness, std::string& error) override;
    Template* FindTemplate(std::string_view name, std::string& error) override;
    Asset* FindAsset(std::string_view path, std::string& error) override;
    int LayerNamed(std::string_view name) const override;
    std::string ProbeFile(std::string_view path) const override;

  private:
    ContentStore& store_;
    ContentErrors& errors_;
    std::string file_;
    Decoder decoder_;
};

}  // namespace sk
