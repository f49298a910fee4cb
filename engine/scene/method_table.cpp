#include "engine/scene/method_table.h"

#include <map>
#include <unordered_map>

#include "engine/scene/component.h"

namespace sk {
namespace {
using ByName = std::map<std::string, MethodEntry, std::less<>>;
std::unordered_map<std::type_index, ByName>& tables() {
    static std::unordered_map<std::type_index, ByName> t;
    return t;
}
}  // namespace

void MethodTable::Register(std::type_index type, std::string name, MethodEntry entry) {
    tables()[type][std::move(name)] = std::move(entry);
}

const MethodEntry* MethodTable::Find(std::type_index type, std::string_view name) {
    auto& t = tables();
    auto byType = t.find(type);
    if (byType == t.end()) {
        return nullptr;
    }
    auto it = byType->second.find(name);
    return it == byType->second.end() ? nullptr : &it->second;
}

const MethodEntry* MethodTable::Find(const Component& component, std::string_view name) {
    return Find(typeid(component), name);
}

}  // namespace sk
