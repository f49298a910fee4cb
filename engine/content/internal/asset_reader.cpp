/*
 * Turns a parsed asset file into an object in two calls: Create makes an instance from the "type"
 * key, then ReadFields fills it. They are separate so the caller can store the instance in
 * between, where references met while filling can find it.
 */
#include "engine/content/internal/asset_reader.h"

#include "engine/content/internal/asset_document.h"
#include "engine/content/internal/content_store.h"
#include "engine/content/internal/json_file.h"
#include "engine/content/type_registry.h"

namespace sk {

std::unique_ptr<Asset> AssetReader::Create(const Json& doc) {
    if (!doc.is_object()) {
        decoder_.Error("expected {\"type\": \"...\", ...fields}, got " + Got(doc));
        return nullptr;
    }
    const auto typeName = doc.find("type");
    if (typeName == doc.end() || !typeName->is_string()) {
        decoder_.ErrorAt("type", "expected an asset type name, got " +
                                     (typeName == doc.end() ? "nothing" : Got(*typeName)));
        return nullptr;
    }
    const TypeInfo* type = TypeRegistry::Find(typeName->get<std::string>());
    if (!type || type->category != TypeCategory::Asset) {
        decoder_.ErrorAt("type", type ? Got(*typeName) + " is a component type, not an asset"
                                      : "unknown asset type " + Got(*typeName));
        return nullptr;
    }
    // The downcast rests on the category check above. release() hands ownership from the created
    // pointer to the returned one.
    return std::unique_ptr<Asset>(static_cast<Asset*>(type->create().release()));
}

void AssetReader::ReadFields(const Json& doc, Asset& asset) {
    const TypeInfo& type = *TypeInfo::Of(asset);
    if (type.decode) {
        // This reader takes over completely: the generic field loop below is not run for such a
        // type.
        type.decode(asset, AssetDocument{doc, file_, errors_, *this});
        return;
    }
    // "type" was used up by Create and would otherwise be reported as an unknown field.
    decoder_.ReadFields(type.record, doc, type.self(&asset), {"type"});
}

bool AssetReader::FindLocal(std::string_view, std::string_view, RefTarget,
                            const std::function<bool(Object*)>&, std::string_view, LocalTarget&,
                            Object*&, std::string& error) {
    error = "an asset has no objects to refer to";
    return false;
}

}  // namespace sk
