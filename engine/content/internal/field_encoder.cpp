/*
 * Turns a live field value into JSON, steered by the FieldType that describes its slot. Encode
 * switches on the kind, calls itself for list elements and record fields, and hands references to
 * EncodeRef, which writes them as prefixed text. Since references are not followed, objects that
 * point at each other cannot make the recursion loop. CaptureDefaults runs Encode over the fields
 * of one owner and keeps each result as JSON text.
 */
#include <charconv>

#include "engine/content/internal/field_codec.h"
#include "engine/content/internal/field_ops.h"
#include "engine/content/object_template.h"
#include "engine/content/type_registry.h"
#include "engine/scene/scene_object.h"

namespace sk {
namespace {

// The shortest decimal that reads back as the same float, so 0.1f shows as 0.1.
Json FloatJson(float f) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    // to_chars writes no terminating zero, so the text is cut at `end` before strtod reads it.
    // Widening 0.1f directly would give the double 0.10000000149011612; going through the text
    // "0.1" gives 0.1.
    return std::strtod(std::string(text, end).c_str(), nullptr);
}
// Recurses to the root before adding its own name, so names come out root first, as in "Arm/Hand".
std::string ObjectPath(const SceneObject& o) {
    const Transform* parent = o.transform().parent();
    return parent ? ObjectPath(parent->object()) + "/" + o.name() : o.name();
}

// The target's dynamic type picks the prefix, and the first cast that fits wins. A Gun component
// on Hand under Arm gives "scene:Arm/Hand:Gun", while a Transform gives just its object's path. A
// null reference and a target of some other type both become JSON null.
Json EncodeRef(const FieldType& type, const void* slot) {
    Object* target = type.getRef(slot);
    if (!target) {
        return nullptr;
    }
    if (auto* t = dynamic_cast<ObjectTemplate*>(target)) {
        return "template:" + t->name();
    }
    if (auto* a = dynamic_cast<Asset*>(target)) {
        return "asset:" + a->assetPath();
    }
    if (auto* o = dynamic_cast<SceneObject*>(target)) {
        return "scene:" + ObjectPath(*o);
    }
    if (auto* t = dynamic_cast<Transform*>(target)) {
        return "scene:" + ObjectPath(t->object());
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        const TypeInfo* info = TypeInfo::Of(*c);
        return "scene:" + ObjectPath(c->object()) + ":" + (info ? info->name : "?");
    }
    return nullptr;
}

Json EncodeArgument(const MethodArg& arg) {
    return std::visit(
        [](const auto& v) -> Json {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<V, float>) {
                return FloatJson(v);
            } else {
                return Json(v);
            }
        },
        arg);
}

}  // namespace

// `slot` must point at a live value of the kind `type` names: the casts below are unchecked.
Json Encode(const FieldType& type, const void* slot) {
    switch (type.kind) {
        case FieldKind::Bool:
            return *static_cast<const bool*>(slot);
        case FieldKind::Int:
            return *static_cast<const int*>(slot);
        case FieldKind::Float:
            return FloatJson(*static_cast<const float*>(slot));
        case FieldKind::String:
            return *static_cast<const std::string*>(slot);
        case FieldKind::Vector2: {
            const auto& v = *static_cast<const Vector2*>(slot);
            return Json::array({FloatJson(v.x), FloatJson(v.y)});
        }
        case FieldKind::Vector3: {
            const auto& v = *static_cast<const Vector3*>(slot);
            return Json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
        }
        case FieldKind::Color: {
            const auto& c = *static_cast<const Color*>(slot);
            return Json::array({FloatJson(c.r), FloatJson(c.g), FloatJson(c.b), FloatJson(c.a)});
        }
        case FieldKind::LayerMask:
            return static_cast<const LayerMask*>(slot)->bits;
        case FieldKind::Enum: {
            const int64_t value = type.getEnum(slot);
            const std::string* name = type.enumInfo->NameOf(value);
            // A value without a name is kept as its number, so it still shows up in the output.
            return name ? Json(*name) : Json(value);
        }
        case FieldKind::Path:
            return static_cast<const ContentPath*>(slot)->path;
        case FieldKind::Ref:
            return EncodeRef(type, slot);
        case FieldKind::List: {
            Json out = Json::array();
            // The list accessors take a non-const pointer; the list is only read here.
            void* list = const_cast<void*>(slot);
            for (size_t i = 0, n = type.size(list); i < n; ++i) {
                out.push_back(Encode(*type.element, type.at(list, i)));
            }
            return out;
        }
        case FieldKind::Record: {
            Json out = Json::object();
            for (const FieldInfo& f : type.record->fields) {
                out[f.name] = Encode(*f.type, f.in(slot));
            }
            return out;
        }
        case FieldKind::Event: {
            Json out = Json::array();
            for (const ContentCall* call : static_cast<const EventBinding*>(slot)->calls()) {
                Json c = {{"target", EncodeRef(CallTargetType(), &call->target)},
                          {"method", call->method}};
                // Index 0 is the variant's first alternative; for it the "argument" key is left
                // out altogether.
                if (call->argument.index() != 0) {
                    c["argument"] = EncodeArgument(call->argument);
                }
                out.push_back(std::move(c));
            }
            return out;
        }
    }
    return nullptr;
}

namespace detail {

void CaptureDefaults(RecordInfo& info, const void* defaultOwner) {
    for (FieldInfo& f : info.fields) {
        // Kept as compact text, not as a Json value: a float default of 0.1f is stored as "0.1".
        f.defaultJson = Encode(*f.type, f.in(defaultOwner)).dump();
    }
}

}  // namespace detail
}  // namespace sk
