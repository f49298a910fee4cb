// How the content system sees a C++ field type: its kind, and the few typed operations it needs
// (assign, read and write references, grow lists, reach record fields). The JSON side lives in
// .cpp files, so game headers never see a JSON library. FieldTypeOf<M>() describes M once.
#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/content/asset.h"
#include "engine/content/event_binding.h"
#include "engine/content/field_limits.h"
#include "engine/core/math.h"
#include "engine/scene/layers.h"
#include "engine/scene/object.h"

namespace sk {

class SceneObject;
class Transform;
class ObjectTemplate;
struct EnumInfo;
struct RecordInfo;

enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vector2,
    Vector3,
    Color,
    LayerMask,
    Enum,
    Ref,   // see RefTarget
    Path,  // ContentPath
    List,
    Record,
    Event,
};

// A file under the content folder named by a field ("sprites/hero.png"). Loading refuses paths
// that leave the folder and files that are not there.
struct ContentPath {
    std::string path;
    friend bool operator==(const ContentPath&, const ContentPath&) = default;
};

enum class RefTarget { Object, Transform, Component, ObjectTemplate, Asset };

struct FieldType {
    FieldKind kind;
    void (*assign)(void* dst, const void* src) = nullptr;

    // Enum
    const EnumInfo* enumInfo = nullptr;
    int64_t (*getEnum)(const void* slot) = nullptr;
    void (*setEnum)(void* slot, int64_t value) = nullptr;

    // Ref
    RefTarget refTarget = RefTarget::Object;
    std::type_index refType = typeid(void);  // the T of Ref<T>
    Object* (*getRef)(const void* slot) = nullptr;
    bool (*accepts)(Object* target) = nullptr;             // null is always accepted
    void (*setRef)(void* slot, Object* target) = nullptr;  // target already accepted

    // List
    const FieldType* element = nullptr;
    size_t (*size)(const void* slot) = nullptr;
    void (*resize)(void* slot, size_t n) = nullptr;
    void* (*at)(void* slot, size_t i) = nullptr;

    // Record
    const RecordInfo* record = nullptr;
};

template <class M>
const FieldType& FieldTypeOf();

// Names of an enum's values, declared by a free function next to the enum:
//   void Describe(EnumSchema<Mode>& s) { s.Value("Idle", Mode::Idle); s.Value("Run", Mode::Run); }
struct EnumInfo {
    std::vector<std::pair<std::string, int64_t>> values;
    const std::string* NameOf(int64_t value) const;
    const int64_t* ValueOf(std::string_view name) const;
};

template <class E>
class EnumSchema {
  public:
    explicit EnumSchema(EnumInfo& info) : info_(info) {}
    EnumSchema& Value(std::string name, E value) {
        info_.values.emplace_back(std::move(name), static_cast<int64_t>(value));
        return *this;
    }

  private:
    EnumInfo& info_;
};

// One described field: its name, its type, where it sits in its owner, and its default (the
// member's value in a default-constructed owner, as JSON text).
struct FieldInfo {
    std::string name;
    const FieldType* type = nullptr;
    std::function<void*(void* owner)> at;
    std::string defaultJson;
    FieldLimits limits;
    // Writes a value of the field's type through the owner's setter; empty when a run-time set
    // may write the member itself.
    std::function<void(void* owner, const void* value)> set;

    const void* in(const void* owner) const { return at(const_cast<void*>(owner)); }
    void* in(void* owner) const { return at(owner); }
};

// The fields of a plain record (a pool entry, a prize) or of a component or asset type.
struct RecordInfo {
    std::string name;  // the C++ record's name as content shows it ("record" when unnamed)
    std::vector<FieldInfo> fields;
    const FieldInfo* Find(std::string_view fieldName) const;
};

namespace detail {
// A new field; names are unique and never "type", "id" or "enabled" (a component entry's own
// keys).
FieldInfo& AddField(RecordInfo& info, std::string name);
// Fills each field's defaultJson from a default-constructed owner.
void CaptureDefaults(RecordInfo& info, const void* defaultOwner);
}  // namespace detail

template <class T, class M>
class FieldDecl;

// Declares fields of T. Shared by records (RecordSchema) and component or asset types (Schema).
template <class T>
class FieldSchema {
  public:
    explicit FieldSchema(RecordInfo& info) : info_(info) {}

    // The field's limits and setter chain on what it returns (FieldDecl, below).
    template <class M, class C>
    FieldDecl<T, M> Field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the described type");
        FieldInfo& f = detail::AddField(info_, std::move(name));
        f.type = &FieldTypeOf<M>();
        f.at = [member](void* owner) -> void* { return &(static_cast<T*>(owner)->*member); };
        return FieldDecl<T, M>(info_, info_.fields.size() - 1);
    }

  protected:
    RecordInfo& info_;
};

// A plain record declares its fields in `static void Describe(RecordSchema<R>& s)`.
template <class R>
using RecordSchema = FieldSchema<R>;

namespace detail {

template <class M>
void Assign(void* dst, const void* src) {
    *static_cast<M*>(dst) = *static_cast<const M*>(src);
}

template <class M>
FieldType Plain(FieldKind kind) {
    FieldType t{kind};
    t.assign = &Assign<M>;
    return t;
}

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {
    using Element = E;
};

template <class T>
FieldType RefType() {
    FieldType t{FieldKind::Ref};
    t.assign = &Assign<Ref<T>>;
    if constexpr (std::is_same_v<T, SceneObject>) {
        t.refTarget = RefTarget::Object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        t.refTarget = RefTarget::Transform;
    } else if constexpr (std::is_same_v<T, ObjectTemplate>) {
        t.refTarget = RefTarget::ObjectTemplate;
    } else if constexpr (std::is_base_of_v<Asset, T>) {
        t.refTarget = RefTarget::Asset;
    } else {
        t.refTarget = RefTarget::Component;  // a component type or an interface one implements
    }
    t.refType = typeid(T);
    t.getRef = [](const void* slot) -> Object* {
        T* target = static_cast<const Ref<T>*>(slot)->get();
        if constexpr (std::is_base_of_v<Object, T>) {
            return target;
        } else {
            return dynamic_cast<Object*>(target);
        }
    };
    t.accepts = [](Object* target) { return !target || dynamic_cast<T*>(target) != nullptr; };
    t.setRef = [](void* slot, Object* target) {
        *static_cast<Ref<T>*>(slot) = target ? dynamic_cast<T*>(target) : nullptr;
    };
    return t;
}

template <class E>
FieldType ListType() {
    static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no addressable elements");
    FieldType t{FieldKind::List};
    t.assign = &Assign<std::vector<E>>;
    t.element = &FieldTypeOf<E>();
    t.size = [](const void* slot) { return static_cast<const std::vector<E>*>(slot)->size(); };
    t.resize = [](void* slot, size_t n) { static_cast<std::vector<E>*>(slot)->resize(n); };
    t.at = [](void* slot, size_t i) -> void* { return &(*static_cast<std::vector<E>*>(slot))[i]; };
    return t;
}

template <class E>
FieldType EnumType() {
    FieldType t{FieldKind::Enum};
    t.assign = &Assign<E>;
    static const EnumInfo info = [] {
        EnumInfo i;
        EnumSchema<E> s(i);
        Describe(s);  // found next to the enum
        return i;
    }();
    t.enumInfo = &info;
    t.getEnum = [](const void* slot) { return static_cast<int64_t>(*static_cast<const E*>(slot)); };
    t.setEnum = [](void* slot, int64_t v) { *static_cast<E*>(slot) = static_cast<E>(v); };
    return t;
}

template <class R>
FieldType RecordType() {
    FieldType t{FieldKind::Record};
    t.assign = &Assign<R>;
    static const RecordInfo info = [] {
        RecordInfo i{"record", {}};
        RecordSchema<R> s(i);
        R::Describe(s);
        const R defaults{};
        CaptureDefaults(i, &defaults);
        return i;
    }();
    t.record = &info;
    return t;
}

template <class M>
FieldType Make() {
    if constexpr (std::is_same_v<M, bool>) {
        return Plain<M>(FieldKind::Bool);
    } else if constexpr (std::is_same_v<M, int>) {
        return Plain<M>(FieldKind::Int);
    } else if constexpr (std::is_same_v<M, float>) {
        return Plain<M>(FieldKind::Float);
    } else if constexpr (std::is_same_v<M, std::string>) {
        return Plain<M>(FieldKind::String);
    } else if constexpr (std::is_same_v<M, Vector2>) {
        return Plain<M>(FieldKind::Vector2);
    } else if constexpr (std::is_same_v<M, Vector3>) {
        return Plain<M>(FieldKind::Vector3);
    } else if constexpr (std::is_same_v<M, Color>) {
        return Plain<M>(FieldKind::Color);
    } else if constexpr (std::is_same_v<M, LayerMask>) {
        return Plain<M>(FieldKind::LayerMask);
    } else if constexpr (std::is_same_v<M, ContentPath>) {
        return Plain<M>(FieldKind::Path);
    } else if constexpr (std::is_same_v<M, EventBinding>) {
        return Plain<M>(FieldKind::Event);
    } else if constexpr (std::is_enum_v<M>) {
        return EnumType<M>();
    } else if constexpr (IsRef<M>::value) {
        return RefType<typename IsRef<M>::Target>();
    } else if constexpr (IsVector<M>::value) {
        return ListType<typename IsVector<M>::Element>();
    } else {
        static_assert(
            requires { &M::Describe; },
            "a field is bool, int, float, string, Vector2, Vector3, Color, LayerMask, "
            "an enum, a Ref, a std::vector, an EventBinding or a record with a "
            "static Describe(RecordSchema<R>&)");
        return RecordType<M>();
    }
}

}  // namespace detail

template <class M>
const FieldType& FieldTypeOf() {
    static const FieldType type = detail::Make<M>();
    return type;
}

namespace detail {

// Which limits a member type can declare.
template <class M>
struct LimitTraits {
    static constexpr bool number = false;  // bounds
    static constexpr bool whole = false;   // integer bounds
    static constexpr bool sized = false;   // NonEmpty
    static constexpr bool ref = false;     // Required
};
template <>
struct LimitTraits<int> : LimitTraits<void> {
    static constexpr bool number = true;
    static constexpr bool whole = true;
};
template <>
struct LimitTraits<float> : LimitTraits<void> {
    static constexpr bool number = true;
};
template <>
struct LimitTraits<Vector2> : LimitTraits<float> {};
template <>
struct LimitTraits<Vector3> : LimitTraits<float> {};
template <>
struct LimitTraits<std::string> : LimitTraits<void> {
    static constexpr bool sized = true;
};
template <class T>
struct LimitTraits<Ref<T>> : LimitTraits<void> {
    static constexpr bool ref = true;
};
// A list's bounds and Required apply to each element; NonEmpty to the list.
template <class E, class A>
struct LimitTraits<std::vector<E, A>> {
    static constexpr bool number = LimitTraits<E>::number;
    static constexpr bool whole = LimitTraits<E>::whole;
    static constexpr bool sized = true;
    static constexpr bool ref = LimitTraits<E>::ref;
};

}  // namespace detail

// What s.Field(...) returns: the field's limits (field_limits.h) and its run-time setter, in a
// chain. Use it within the statement that declares the field.
template <class T, class M>
class FieldDecl {
    using Traits = detail::LimitTraits<M>;

  public:
    FieldDecl(RecordInfo& record, size_t index) : record_(record), index_(index) {}

    // Inclusive bounds.
    FieldDecl& Min(double low) { return Low(low, false); }
    FieldDecl& Max(double high) { return High(high, false); }
    FieldDecl& Range(double low, double high) {
        assert(low <= high && "a range runs from low to high");
        return Min(low).Max(high);
    }
    // Exclusive bounds: the value itself is refused.
    FieldDecl& Above(double low) { return Low(low, true); }
    FieldDecl& Below(double high) { return High(high, true); }

    FieldDecl& NonEmpty() {
        static_assert(Traits::sized, "NonEmpty is for lists and strings");
        limits().nonEmpty = true;
        return *this;
    }
    // Null is refused, and so is leaving the field out where the component is written.
    FieldDecl& Required() {
        static_assert(Traits::ref, "Required is for references and lists of them");
        limits().required = true;
        return *this;
    }

    // Run-time sets (the simulator's `set`) go through `setter`, so a value the component clamps
    // or reports is clamped or reported for them too. Loading and cloning write the member: the
    // component settles what it was given when it comes to life.
    template <class C, class A>
    FieldDecl& SetWith(void (C::*setter)(A)) {
        static_assert(std::is_base_of_v<C, T>, "the setter must belong to the described type");
        record_.fields[index_].set = [setter](void* owner, const void* value) {
            (static_cast<T*>(owner)->*setter)(*static_cast<const M*>(value));
        };
        return *this;
    }

  private:
    FieldLimits& limits() { return record_.fields[index_].limits; }

    // Bounds in the field's own number type, so 0.1 on a float field is 0.1f.
    static double Bound(double x) {
        static_assert(Traits::number, "bounds are for numbers, vectors and lists of them");
        if constexpr (Traits::whole) {
            assert(x == static_cast<double>(static_cast<int>(x)) &&
                   "an int field's bound is whole");
            return x;
        } else {
            return static_cast<float>(x);
        }
    }
    FieldDecl& Low(double low, bool open) {
        FieldLimits& l = limits();
        l.low = Bound(low);
        l.lowOpen = open;
        l.whole = Traits::whole;
        return *this;
    }
    FieldDecl& High(double high, bool open) {
        FieldLimits& l = limits();
        l.high = Bound(high);
        l.highOpen = open;
        l.whole = Traits::whole;
        return *this;
    }

    RecordInfo& record_;
    size_t index_;
};

}  // namespace sk
