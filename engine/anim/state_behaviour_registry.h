// The state behaviour types graphs may name, registered once at start-up by type name. A type
// declares the fields a graph file may set the content way, next to its class:
//
//   void AttackBehaviour::Describe(RecordSchema<AttackBehaviour>& s) {
//       s.Field("damage", &AttackBehaviour::damage);
//   }
//
// A type without Describe has no fields.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/anim/state_behaviour.h"
#include "engine/content/field_type.h"

namespace sk {

struct StateBehaviourType {
    std::string name;
    std::type_index type = typeid(void);
    std::unique_ptr<StateBehaviour> (*create)() = nullptr;
    void* (*self)(StateBehaviour* instance) = nullptr;  // the instance as its fields' owner
    RecordInfo fields;

    // A new instance with `from`'s field values (the defaults when `from` is null).
    std::unique_ptr<StateBehaviour> Create(const StateBehaviour* from) const;
};

class StateBehaviourRegistry {
  public:
    // Registering the same type under its name again does nothing; another type under a taken
    // name is a programming mistake.
    template <class T>
    static const StateBehaviourType& Add(std::string name) {
        static_assert(std::is_base_of_v<StateBehaviour, T>, "state behaviours derive from it");
        if (const StateBehaviourType* known = Find(name); known && known->type == typeid(T)) {
            return *known;
        }
        auto info = std::make_unique<StateBehaviourType>();
        info->name = name;
        info->type = typeid(T);
        info->create = []() -> std::unique_ptr<StateBehaviour> { return std::make_unique<T>(); };
        info->self = [](StateBehaviour* b) -> void* { return static_cast<T*>(b); };
        info->fields.name = name;
        if constexpr (requires(RecordSchema<T> & s) { T::Describe(s); }) {
            RecordSchema<T> schema(info->fields);
            T::Describe(schema);
            const T defaults{};
            detail::CaptureDefaults(info->fields, &defaults);
        }
        return Insert(std::move(info));
    }

    // nullptr when no type has that name.
    static const StateBehaviourType* Find(std::string_view name);

  private:
    static const StateBehaviourType& Insert(std::unique_ptr<StateBehaviourType> info);
};

}  // namespace sk
