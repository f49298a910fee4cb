// Methods that content and timers may call by name, registered per component type. A method
// takes no argument or one int, float, string or bool argument.
//
// Timers and clip events resolve their names once: a timer holds the entry it found when it
// was made, a clip event the MethodId its graph file named, so neither looks a method up by its
// text while playing.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>

namespace sk {

class Component;

using MethodArg = std::variant<std::monostate, int, float, std::string, bool>;

enum class ArgKind { None, Int, Float, String, Bool };

struct MethodEntry {
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const MethodArg&)> call;
};

// A method name registered by at least one type; the same id on every type that has it.
enum class MethodId : uint16_t {};

class MethodTable {
  public:
    // Entries never move: a pointer to one stays valid for the run, even when the same name is
    // registered again (the entry is then replaced in place).
    static void Register(std::type_index type, std::string name, MethodEntry entry);
    // The method of the component's own type; nullptr when it has none of that name.
    static const MethodEntry* Find(const Component& component, std::string_view name);
    static const MethodEntry* Find(std::type_index type, std::string_view name);
    static const MethodEntry* Find(const Component& component, MethodId id);

    // The id of a name some type registered; nullopt when none did.
    static std::optional<MethodId> IdOf(std::string_view name);
    static std::string_view NameOf(MethodId id);

    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Register(typeid(T), std::move(name),
                 {ArgKind::None,
                  [method](Component& c, const MethodArg&) { (static_cast<T&>(c).*method)(); }});
    }
    template <class T, class A>
    static void Register(std::string name, void (T::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        Register(typeid(T), std::move(name),
                 {KindOf<Arg>(), [method](Component& c, const MethodArg& a) {
                      (static_cast<T&>(c).*method)(std::get<Arg>(a));
                  }});
    }

  private:
    template <class A>
    static constexpr ArgKind KindOf() {
        if constexpr (std::is_same_v<A, int>) {
            return ArgKind::Int;
        } else if constexpr (std::is_same_v<A, float>) {
            return ArgKind::Float;
        } else if constexpr (std::is_same_v<A, std::string>) {
            return ArgKind::String;
        } else {
            static_assert(std::is_same_v<A, bool>, "methods take int, float, string or bool");
            return ArgKind::Bool;
        }
    }
};

}  // namespace sk
