/*
 * Holds the table of state behaviour types by name and makes instances from its entries. Each
 * entry sits behind a unique_ptr, so references returned by Insert stay valid as the map grows.
 */
#include "engine/anim/state_behaviour_registry.h"

#include <cassert>
#include <map>

namespace sk {
namespace {

// Built on first call, so registration works even from another file's static initialiser.
// std::less<> lets Find search by string_view without building a string.
std::map<std::string, std::unique_ptr<StateBehaviourType>, std::less<>>& types() {
    static std::map<std::string, std::unique_ptr<StateBehaviourType>, std::less<>> t;
    return t;
}

}  // namespace

std::unique_ptr<StateBehaviour> StateBehaviourType::Create(const StateBehaviour* from) const {
    std::unique_ptr<StateBehaviour> instance = create();
    if (from) {
        // The copy below runs through untyped pointers, so `from` must be exactly this type, not a
        // relative of it.
        assert(std::type_index(typeid(*from)) == type && "fields come from the same type");
        void* to = self(instance.get());
        const void* src = self(const_cast<StateBehaviour*>(from));
        for (const FieldInfo& f : fields.fields) {
            f.type->assign(f.in(to), f.in(src));
        }
    }
    return instance;
}

const StateBehaviourType* StateBehaviourRegistry::Find(std::string_view name) {
    auto it = types().find(name);
    return it == types().end() ? nullptr : it->second.get();
}

const StateBehaviourType& StateBehaviourRegistry::Insert(std::unique_ptr<StateBehaviourType> info) {
    assert(!Find(info->name) && "another state behaviour type has this name");
    auto& slot = types()[info->name];
    slot = std::move(info);
    return *slot;
}

}  // namespace sk
