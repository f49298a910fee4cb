// Field reads and writes and method calls with JSON values, for engine code and tests. Internal:
// it brings in the JSON library; the game and the tools use field_access.h, which takes text.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/content_error.h"
#include "engine/content/schema.h"

namespace sk {

class Content;

// nullopt with `error` set when the target's type has no such field.
std::optional<nlohmann::json> GetField(const Object& target, std::string_view field,
                                       std::string* error = nullptr);
// Checked as loading checks it, limits included; written through the field's setter when it
// declares one. `content` resolves "template:" and "asset:" references.
ContentErrors SetField(Object& target, std::string_view field, const nlohmann::json& value,
                       Content* content = nullptr);
// `argument` null for a method without one.
ContentErrors CallMethod(Component& target, std::string_view method,
                         const nlohmann::json& argument);

}  // namespace sk
