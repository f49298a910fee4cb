/*
 * Forwards the decoder's lookups to the content store, so readers derived from this class resolve
 * names in one place; FindAsset alone also hands over the reader's error list.
 */
#include "engine/content/internal/store_context.h"

#include "engine/content/internal/content_store.h"
#include "engine/content/internal/json_file.h"

namespace sk {

ObjectTemplate* StoreContext::FindTemplate(std::string_view name, std::string& error) {
    return store_.ReferTemplate(name, error);
}

Asset* StoreContext::FindAsset(std::string_view path, std::string& error) {
    return store_.FindAsset(path, error, errors_);
}

int StoreContext::LayerNamed(std::string_view name) const {
    return store_.LayerNamed(name);
}

std::string StoreContext::ProbeFile(std::string_view path) const {
    return ProbeContentFile(store_.source(), path);
}

}  // namespace sk
