// Reading and writing a component's or asset's fields by name, and calling its methods, as
// text: the simulator's probes and sets and the inspector. Values are JSON text
// ("3", "[1,2,3]", "\"Player\""); a set is checked as a load would check it. References read as
// "template:name", "asset:path" or "scene:Root/Child" ("scene:Root/Child:Type" for a
// component); a set takes null, "template:" and "asset:" ones (objects have no file ids then).
// internal/field_json.h has the same with JSON values, for engine code and tests that hold them.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/content/schema.h"

namespace sk {

class Content;

// The field's value as JSON text; empty with `error` set when there is no such field.
std::string GetFieldText(const Object& target, std::string_view field, std::string* error);
// Text that is not JSON is taken as a string ("Player" for "\"Player\"").
ContentErrors SetFieldText(Object& target, std::string_view field, std::string_view text,
                           Content* content = nullptr);
ContentErrors CallMethodText(Component& target, std::string_view method, std::string_view text);

struct FieldLine {
    std::string name;
    std::string type;    // "int", "list of Ref<Transform>"
    std::string value;   // JSON text
    std::string limits;  // "at least 0.01", "required" (DescribeLimits); empty when none
};
// Every schema field with its current value, in declaration order (the inspector).
std::vector<FieldLine> InspectFields(const Object& target);

// "int", "Ref<Transform>", "list of Vector3": how messages and the inspector name a type.
std::string FieldTypeName(const FieldType& type);

}  // namespace sk
