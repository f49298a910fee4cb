// Reads an asset file: {"type": "sprite", ...fields}. Assets have no objects of their own, so
// "#id" references are refused; templates and other assets are fine.
#pragma once

#include <memory>
#include <string>

#include "engine/content/asset.h"
#include "engine/content/internal/field_codec.h"
#include "engine/content/internal/store_context.h"

namespace sk {

class AssetReader final : public StoreContext {
  public:
    AssetReader(ContentStore& store, ContentErrors& errors, std::string file)
        : StoreContext(store, errors), file_(file), decoder_(errors, std::move(file), *this) {}

    // An instance of the type the file names; null with an error when it names none.
    std::unique_ptr<Asset> Create(const Json& doc);
    // Its fields, or the whole file for a type that reads its own (TypeInfo::decode).
    void ReadFields(const Json& doc, Asset& asset);

    bool FindLocal(std::string_view id, std::string_view type, RefTarget target,
                   const std::function<bool(Object*)>& fits, std::string_view want,
                   LocalTarget& out, Object*& witness, std::string& error) override;

  private:
    std::string file_;
    Decoder decoder_;
};

}  // namespace sk
