/*
 * Keeps one process-wide table of types and answers lookups by name or C++ type, then by field,
 * method or enum value within one. TypeRegistry::Add looks for the type first, fills its schema
 * through AddField, and calls Insert last, so a lookup never meets a half-described type.
 */
#include "engine/content/type_registry.h"

#include <cassert>
#include <unordered_map>

namespace sk {
namespace {

struct Registry {
    // Held by unique_ptr so that the TypeInfo addresses in byType and with callers survive the
    // vector's growth.
    std::vector<std::unique_ptr<TypeInfo>> types;  // registration order
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Built on first call, so it is ready whatever the order of static initialisation.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    for (const auto& t : registry().types) {
        if (t->name == name) {
            return t.get();
        }
    }
    return nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    auto& by = registry().byType;
    auto it = by.find(type);
    return it == by.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> out;
    for (const auto& t : registry().types) {
        out.push_back(t.get());
    }
    return out;
}

const TypeInfo& TypeRegistry::Insert(std::unique_ptr<TypeInfo> info) {
    assert(!Find(info->name) && "two types registered under one name");
    Registry& r = registry();
    // Must come before the move below, which leaves info null.
    r.byType[info->type] = info.get();
    r.types.push_back(std::move(info));
    return *r.types.back();
}

const TypeInfo& TypeRegistry::CheckSame(const TypeInfo& known, const std::string& name) {
    assert(known.name == name && "one type registered under two names");
    (void)name;
    return known;
}

// typeid gives the most derived type, so an unregistered subclass of a registered type yields
// nullptr.
const TypeInfo* TypeInfo::Of(const Object& instance) {
    return TypeRegistry::Find(typeid(instance));
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods) {
        if (m.name == methodName) {
            return &m;
        }
    }
    return nullptr;
}

const FieldInfo* RecordInfo::Find(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
        if (f.name == fieldName) {
            return &f;
        }
    }
    return nullptr;
}

// When names share a value, the first listed wins: with A = 1 and B = 1, 1 gives "A".
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [name, v] : values) {
        if (v == value) {
            return &name;
        }
    }
    return nullptr;
}

const int64_t* EnumInfo::ValueOf(std::string_view name) const {
    for (const auto& [n, v] : values) {
        if (n == name) {
            return &v;
        }
    }
    return nullptr;
}

namespace detail {

FieldInfo& AddField(RecordInfo& info, std::string name) {
    assert(!info.Find(name) && "two fields of one name");
    assert(name != "type" && name != "id" && name != "enabled" && "a component entry's own key");
    info.fields.push_back({});
    info.fields.back().name = std::move(name);
    // Valid only until the next AddField on this record, which may reallocate fields.
    return info.fields.back();
}

}  // namespace detail
}  // namespace sk
