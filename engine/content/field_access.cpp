/*
 * Puts a text layer over the JSON field functions: incoming text is parsed to a JSON value and
 * passed on, and outgoing values are dumped back to text. The inspector listing goes straight to
 * the type's schema and encodes each field itself.
 */
#include "engine/content/field_access.h"

#include "engine/content/internal/field_codec.h"
#include "engine/content/internal/field_json.h"
#include "engine/content/internal/json_file.h"

namespace sk {
namespace {

// 3 becomes a number, while Player fails to parse and becomes the string "Player". The parse error
// is dropped because failure is a normal case here.
Json FromText(std::string_view text) {
    std::string ignored;
    std::optional<Json> parsed = ParseJson(text, ignored);
    return parsed ? std::move(*parsed) : Json(std::string(text));
}

}  // namespace

std::string GetFieldText(const Object& target, std::string_view field, std::string* error) {
    std::optional<Json> value = GetField(target, field, error);
    return value ? value->dump() : std::string();
}

ContentErrors SetFieldText(Object& target, std::string_view field, std::string_view text,
                           Content* content) {
    return SetField(target, field, FromText(text), content);
}

ContentErrors CallMethodText(Component& target, std::string_view method, std::string_view text) {
    // Empty text means no argument and is passed as null, not as an empty string.
    return CallMethod(target, method, text.empty() ? Json() : FromText(text));
}

std::vector<FieldLine> InspectFields(const Object& target) {
    std::vector<FieldLine> out;
    const TypeInfo* type = TypeInfo::Of(target);
    if (!type) {
        return out;
    }
    const void* self = type->self(const_cast<Object*>(&target));
    for (const FieldInfo& f : type->fields()) {
        out.push_back({f.name, FieldTypeName(*f.type), Encode(*f.type, f.in(self)).dump(),
                       DescribeLimits(f.limits)});
    }
    return out;
}

}  // namespace sk
