// The schema of a component or asset type: its fields and the methods content may call by name.
// A type declares it next to its class and is added to the registry once (type_registry.h):
//
//   void BoxItemController::Describe(Schema<BoxItemController>& s) {
//       s.Field("gunPrefab", &BoxItemController::gunPrefab);
//       s.Field("minCounts", &BoxItemController::minCounts);
//       s.Method("ReSpawnBox", &BoxItemController::ReSpawnBox);
//   }
//
// Limits and a run-time setter chain on s.Field (FieldDecl in field_type.h):
//   s.Field("fadeInOutDuration", &UIManager::fadeInOutDuration).Range(0.1f, 5);
// The schema drives loading, cloning (schema fields are copied, all else starts fresh), the
// simulator's probes and sets, and the inspector.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/content/field_type.h"
#include "engine/scene/component.h"
#include "engine/scene/method_table.h"

namespace sk {

enum class TypeCategory { Component, Asset };

struct AssetDocument;  // engine/content/internal/asset_document.h

// What a check of several fields together found wrong: the field it is told at, and why.
struct FieldProblem {
    std::string field;    // "maxCounts"
    std::string message;  // "expected at most 10 (the number of numbers), got 12"
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
};

struct TypeInfo {
    std::string name;  // as content names it: "BoxItemController", "sprite"
    TypeCategory category = TypeCategory::Component;
    std::type_index type = typeid(void);
    RecordInfo record;  // the fields
    std::vector<MethodInfo> methods;
    std::unique_ptr<Object> (*create)() = nullptr;  // a default-constructed instance
    void* (*self)(Object* instance) = nullptr;      // the instance as its fields' owner
    uint8_t callbacks = 0;                          // CallbackBits, for components
    // For a component type that settles its object from its fields when a file's tree is
    // built (a widget's place under its anchors); null for most.
    std::function<void(Component& built)> whenBuilt;
    // For a component type whose fields limit each other; null for most (Schema::Check).
    std::function<void(const Object& fields, std::vector<FieldProblem>& problems)> check;
    // Set for an asset type that reads its whole file itself in place of schema fields.
    std::function<void(Asset& asset, const AssetDocument& file)> decode;

    const std::vector<FieldInfo>& fields() const { return record.fields; }
    const FieldInfo* FindField(std::string_view fieldName) const { return record.Find(fieldName); }
    const MethodInfo* FindMethod(std::string_view methodName) const;

    // The registered type of a live component or asset; nullptr when its type is not registered.
    static const TypeInfo* Of(const Object& instance);
};

template <class T>
class Schema : public FieldSchema<T> {
  public:
    Schema(TypeInfo& info) : FieldSchema<T>(info.record), type_(info) {}

    // Also callable by name through the MethodTable (bindings, timers, animation events).
    template <class C>
    Schema& Method(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<Component, T>, "only components have callable methods");
        void (T::*own)() = method;
        MethodTable::Register<T>(name, own);
        type_.methods.push_back({std::move(name), ArgKind::None});
        return *this;
    }
    template <class C, class A>
    Schema& Method(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<Component, T>, "only components have callable methods");
        void (T::*own)(A) = method;
        MethodTable::Register<T>(name, own);
        type_.methods.push_back({name, MethodTable::Find(typeid(T), name)->arg});
        return *this;
    }

    // Called on each component of this type made from a file (a scene or a template clone),
    // once the whole tree is built and its references set, before any hook runs. Copies of
    // live objects are not built from a file and keep their originals' state.
    Schema& WhenBuilt(void (T::*settle)()) {
        static_assert(std::is_base_of_v<Component, T>, "only components are built into trees");
        type_.whenBuilt = [settle](Component& c) { (static_cast<T&>(c).*settle)(); };
        return *this;
    }

    // Limits that tie fields together, checked on each component entry of a file once all its
    // fields are read (a placed template's component with the entry's values over the
    // template's). References to objects of the same file are still empty then; lists have
    // their length. Each problem is an error at the named field of the entry.
    Schema& Check(void (*check)(const T& fields, std::vector<FieldProblem>& problems)) {
        static_assert(std::is_base_of_v<Component, T>, "only component entries are checked");
        type_.check = [check](const Object& fields, std::vector<FieldProblem>& problems) {
            check(static_cast<const T&>(fields), problems);
        };
        return *this;
    }

    // For an asset whose file is not a set of fields (a state graph): `decode` gets the parsed
    // file and reports each problem through it. Such a type declares no fields.
    Schema& DecodeWith(void (*decode)(T& asset, const AssetDocument& file)) {
        static_assert(std::is_base_of_v<Asset, T>, "only assets read their own files");
        type_.decode = [decode](Asset& asset, const AssetDocument& file) {
            decode(static_cast<T&>(asset), file);
        };
        return *this;
    }

  private:
    TypeInfo& type_;
};

}  // namespace sk
