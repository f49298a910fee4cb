// Every component and asset type content can name, with its schema. Registration is an
// explicit call (RegisterEngineTypes, the game's own list): self-registering statics would be
// dropped by the linker from a static library.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/schema.h"

namespace sk {

class TypeRegistry {
  public:
    // Adds T (a Component or an Asset with `static void Describe(Schema<T>&)`) under `name`.
    // Adding the same type under the same name again does nothing.
    template <class T>
    static const TypeInfo& Add(std::string name) {
        static_assert(std::is_base_of_v<Component, T> || std::is_base_of_v<Asset, T>,
                      "registered types are components or assets");
        if (const TypeInfo* known = Find(typeid(T))) {
            return CheckSame(*known, name);
        }
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->record.name = name;
        info->category =
            std::is_base_of_v<Component, T> ? TypeCategory::Component : TypeCategory::Asset;
        info->type = typeid(T);
        info->create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        info->self = [](Object* o) -> void* { return static_cast<T*>(o); };
        if constexpr (std::is_base_of_v<Component, T>) {
            info->callbacks = CallbacksOf<T>();
        }
        Schema<T> schema(*info);
        T::Describe(schema);
        const T defaults{};
        detail::CaptureDefaults(info->record, &defaults);
        return Insert(std::move(info));
    }

    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    // In registration order.
    static std::vector<const TypeInfo*> All();

  private:
    static const TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
    static const TypeInfo& CheckSame(const TypeInfo& known, const std::string& name);
};

// The engine's own component and asset types. Programs and tests call it before loading content.
void RegisterEngineTypes();

}  // namespace sk
