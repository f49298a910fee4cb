/*
 * Maps a method name and a component type to a callable entry, in tables shared by the whole
 * process. A name becomes an id once, through a map, and the id indexes a deque of per-name
 * records, each with one entry per type that registered the name. Lookups by name go through the
 * id, then scan that record for the exact type.
 */
#include "engine/scene/method_table.h"

#include <deque>
#include <map>

#include "engine/scene/component.h"

namespace sk {
namespace {

struct Registered {
    std::type_index type;
    MethodEntry entry;
};

// One per name, indexed by MethodId. Types that share a name are few, so a scan of them beats
// a map. Deques, so that registering more never moves an entry a timer points at.
struct Named {
    std::string name;
    std::deque<Registered> types;
};

std::deque<Named>& table() {
    static std::deque<Named> t;
    return t;
}

// The transparent comparator lets IdOf search with a string_view without building a string.
std::map<std::string, MethodId, std::less<>>& ids() {
    static std::map<std::string, MethodId, std::less<>> m;
    return m;
}

// Indexes without a bounds check, so callers pass an id from IdOf or check it first.
Registered* FindRegistered(std::deque<Named>& t, std::type_index type, MethodId id) {
    for (Registered& r : t[static_cast<size_t>(id)].types) {
        if (r.type == type) {
            return &r;
        }
    }
    return nullptr;
}

}  // namespace

void MethodTable::Register(std::type_index type, std::string name, MethodEntry entry) {
    auto& t = table();
    MethodId id;
    if (std::optional<MethodId> known = IdOf(name)) {
        id = *known;
    } else {
        id = static_cast<MethodId>(t.size());
        // The map copies the name before the next line moves it away, so this order matters.
        ids().emplace(name, id);
        t.push_back({std::move(name), {}});
    }
    if (Registered* r = FindRegistered(t, type, id)) {
        r->entry = std::move(entry);
    } else {
        t[static_cast<size_t>(id)].types.push_back({type, std::move(entry)});
    }
}

std::optional<MethodId> MethodTable::IdOf(std::string_view name) {
    const auto& m = ids();
    auto it = m.find(name);
    return it == m.end() ? std::nullopt : std::optional<MethodId>(it->second);
}

std::string_view MethodTable::NameOf(MethodId id) {
    const auto& t = table();
    const size_t i = static_cast<size_t>(id);
    return i < t.size() ? std::string_view(t[i].name) : std::string_view();
}

const MethodEntry* MethodTable::Find(std::type_index type, std::string_view name) {
    const std::optional<MethodId> id = IdOf(name);
    if (!id) {
        return nullptr;
    }
    const Registered* r = FindRegistered(table(), type, *id);
    return r ? &r->entry : nullptr;
}

const MethodEntry* MethodTable::Find(const Component& component, std::string_view name) {
    // typeid sees the dynamic type, so a method registered only for a base class is not found.
    return Find(typeid(component), name);
}

const MethodEntry* MethodTable::Find(const Component& component, MethodId id) {
    auto& t = table();
    if (static_cast<size_t>(id) >= t.size()) {
        return nullptr;
    }
    const Registered* r = FindRegistered(t, typeid(component), id);
    return r ? &r->entry : nullptr;
}

}  // namespace sk
