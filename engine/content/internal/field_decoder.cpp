/*
 * Checks JSON values against field descriptions and writes the ones that fit into raw slots.
 * ReadFields walks an object's keys, Read tests limits and then ReadValue converts by kind, coming
 * back to Read for list elements and to ReadFields for nested records. Two paths grow and shrink
 * together on the way: pointer_ names the place in the JSON for errors, and slot_ gives field and
 * element indexes for references. References to the file's own objects are not written to their
 * slots but gathered as fixups for the caller to take. Errors do not stop the walk, so one read
 * can report many.
 */
#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/content/field_access.h"
#include "engine/content/internal/field_codec.h"
#include "engine/content/internal/renamed.h"
#include "engine/content/object_template.h"
#include "engine/content/type_registry.h"

namespace sk {
namespace {

// Large unsigned values are compared in their own type, because converting them to int64_t first
// could make them negative and let them through. 3000000000 is refused as too big, and 3.0 is
// refused because JSON holds it as a float. out is written only on success.
bool ReadInt(const Json& v, int& out) {
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) {
            return false;
        }
    } else if (!v.is_number_integer() || v.get<int64_t>() < std::numeric_limits<int>::min() ||
               v.get<int64_t>() > std::numeric_limits<int>::max()) {
        return false;
    }
    out = static_cast<int>(v.get<int64_t>());
    return true;
}

// Whole numbers are accepted too. The range is tested as a double, because 1e39 is finite there
// but has no finite float value.
bool ReadFloat(const Json& v, float& out) {
    if (!v.is_number()) {
        return false;
    }
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

// Collects into a local array first, so a bad third number does not leave two new ones in out. max
// may be at most 4, the size of that array, and out must point at that many floats in a row.
bool ReadFloats(const Json& v, float* out, size_t min, size_t max) {
    if (!v.is_array() || v.size() < min || v.size() > max) {
        return false;
    }
    float read[4];
    for (size_t i = 0; i < v.size(); ++i) {
        if (!ReadFloat(v[i], read[i])) {
            return false;
        }
    }
    std::copy(read, read + v.size(), out);
    return true;
}
std::string Quoted(std::string_view s) {
    return Json(std::string(s)).dump();
}
std::string ArgKindName(ArgKind kind) {
    switch (kind) {
        case ArgKind::None:
            return "no argument";
        case ArgKind::Int:
            return "an integer";
        case ArgKind::Float:
            return "a number";
        case ArgKind::String:
            return "a string";
        case ArgKind::Bool:
            return "true or false";
    }
    return {};
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pointer and errors

void Decoder::Enter(std::string_view key) {
    // JSON Pointer escaping: the key "a/b~c" becomes "a~1b~0c". Going character by character keeps
    // the "~" of a fresh "~1" from being escaped again.
    std::string escaped;
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    pointer_.push_back(std::move(escaped));
}

void Decoder::Enter(size_t index) {
    pointer_.push_back(std::to_string(index));
}

// At the top of the file there are no parts and the result is empty, which in JSON Pointer means
// the whole document.
std::string Decoder::Pointer() const {
    std::string out;
    for (const std::string& part : pointer_) {
        out += '/';
        out += part;
    }
    return out;
}

void Decoder::Error(std::string message) {
    errors_.push_back({file_, Pointer(), std::move(message)});
}

void Decoder::ErrorAt(std::string_view key, std::string message) {
    Enter(key);
    Error(std::move(message));
    Leave();
}

// ---------------------------------------------------------------------------------------------
// Reading

void Decoder::ReadFields(const RecordInfo& record, const Json& object, void* owner,
                         std::initializer_list<std::string_view> skip, bool partial) {
    if (!object.is_object()) {
        Error("expected an object, got " + Got(object));
        return;
    }
    for (const FieldInfo& field : record.fields) {
        // A field left out keeps the value already in the owner, and that value is tested here.
        // With a minimum of 0.01 and a default of 0, leaving the field out is an error, so such a
        // field is in effect required.
        if (!partial && field.limits.any() && !object.contains(field.name)) {
            std::string problem =
                LimitViolation(*field.type, field.limits, field.in(owner), nullptr);
            if (!problem.empty()) {
                ErrorAt(field.name, problem + ", got nothing");
            }
        }
    }
    for (const auto& [key, value] : object.items()) {
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) {
            continue;
        }
        const FieldInfo* field = record.Find(key);
        if (!field) {
            ErrorAt(key, "unknown field " + Quoted(key) + " of " + record.name +
                             RenamedFieldHint(record.name, key));
            continue;
        }
        Enter(key);
        // The index is the distance from the start of record.fields, so Find must return a pointer
        // into that same vector. It is pushed and popped together with the JSON key to keep both
        // paths in step.
        slot_.push_back(static_cast<uint32_t>(field - record.fields.data()));
        Read(*field->type, value, field->in(owner), field->limits);
        slot_.pop_back();
        Leave();
    }
}

// With limits the value is converted twice: once into a temporary to be judged, then into the
// slot.
void Decoder::Read(const FieldType& type, const Json& v, void* slot, const FieldLimits& limits) {
    if (!limits.any() || WithinLimits(type, v, slot, limits)) {
        ReadValue(type, v, slot, limits);
    }
}

// Judged before anything is written, so a refused value leaves the field as it was. A value of
// the wrong type passes here and is refused by the read, with the type's own message.
bool Decoder::WithinLimits(const FieldType& type, const Json& v, const void* slot,
                           const FieldLimits& limits) {
    std::string problem;
    switch (type.kind) {
        case FieldKind::Int:
            // A failed conversion leaves problem empty, so the value counts as within limits and
            // ReadValue reports the wrong type. That gives one error and not two.
            if (int x = 0; ReadInt(v, x)) {
                problem = LimitViolation(type, limits, &x, &v);
            }
            break;
        case FieldKind::Float:
            if (float x = 0; ReadFloat(v, x)) {
                problem = LimitViolation(type, limits, &x, &v);
            }
            break;
        case FieldKind::Vector2:
            if (Vector2 x; ReadFloats(v, &x.x, 2, 2)) {
                problem = LimitViolation(type, limits, &x, &v);
            }
            break;
        case FieldKind::Vector3:
            if (Vector3 x; ReadFloats(v, &x.x, 3, 3)) {
                problem = LimitViolation(type, limits, &x, &v);
            }
            break;
        case FieldKind::String:
            if (v.is_string()) {
                const std::string x = v.get<std::string>();
                problem = LimitViolation(type, limits, &x, &v);
            }
            break;
        case FieldKind::List:
            // The slot still holds the old list at this point, so the JSON is passed along with
            // it. The elements are judged one by one later, when each goes through Read.
            if (v.is_array()) {
                problem = LimitViolation(type, limits, slot, &v);
            }
            break;
        case FieldKind::Ref:
            problem = LimitViolation(type, limits, slot, &v);
            break;
        // Limits on the remaining kinds are not tested here, so their values go straight on to
        // ReadValue.
        default:
            break;
    }
    if (problem.empty()) {
        return true;
    }
    Error(problem + ", got " + Got(v));
    return false;
}

void Decoder::ReadValue(const FieldType& type, const Json& v, void* slot,
                        const FieldLimits& limits) {
    switch (type.kind) {
        case FieldKind::Bool:
            if (v.is_boolean()) {
                *static_cast<bool*>(slot) = v.get<bool>();
            } else {
                Error("expected true or false, got " + Got(v));
            }
            return;
        case FieldKind::Int:
            // The readers write only when they succeed, so they can be given the slot itself.
            if (!ReadInt(v, *static_cast<int*>(slot))) {
                Error("expected an integer, got " + Got(v));
            }
            return;
        case FieldKind::Float:
            if (!ReadFloat(v, *static_cast<float*>(slot))) {
                Error("expected a number, got " + Got(v));
            }
            return;
        case FieldKind::String:
            if (v.is_string()) {
                *static_cast<std::string*>(slot) = v.get<std::string>();
            } else {
                Error("expected a string, got " + Got(v));
            }
            return;
        case FieldKind::Vector2:
            if (!ReadFloats(v, &static_cast<Vector2*>(slot)->x, 2, 2)) {
                Error("expected [x, y], got " + Got(v));
            }
            return;
        case FieldKind::Vector3:
            if (!ReadFloats(v, &static_cast<Vector3*>(slot)->x, 3, 3)) {
                Error("expected [x, y, z], got " + Got(v));
            }
            return;
        case FieldKind::Color:
            // Three numbers are enough: [1, 0, 0] sets r, g and b and leaves the alpha that was
            // there.
            if (!ReadFloats(v, &static_cast<Color*>(slot)->r, 3, 4)) {
                Error("expected [r, g, b] or [r, g, b, a], got " + Got(v));
            }
            return;
        case FieldKind::LayerMask:
            ReadLayerMask(v, *static_cast<LayerMask*>(slot));
            return;
        case FieldKind::Enum: {
            // A pointer tells an unknown name from a real value, since 0 can be a valid enum
            // value.
            const int64_t* value =
                v.is_string() ? type.enumInfo->ValueOf(v.get_ref<const std::string&>()) : nullptr;
            if (value) {
                // The slot's real enum type is not known here, so the store goes through the field
                // type's own setter.
                type.setEnum(slot, *value);
                return;
            }
            std::string names;
            for (const auto& [name, _] : type.enumInfo->values) {
                names += (names.empty() ? "" : ", ") + Quoted(name);
            }
            Error("expected one of " + names + ", got " + Got(v));
            return;
        }
        case FieldKind::Path: {
            if (!v.is_string()) {
                Error("expected a path under the content folder, got " + Got(v));
                return;
            }
            const std::string& path = v.get_ref<const std::string&>();
            // The spelling is checked first, so a path that leaves the content folder is refused
            // without being looked up.
            std::string problem = CheckRelativePath(path);
            if (problem.empty()) {
                problem = context_.ProbeFile(path);
            }
            if (problem.empty()) {
                static_cast<ContentPath*>(slot)->path = path;
            } else {
                Error(std::move(problem));
            }
            return;
        }
        case FieldKind::Ref:
            ReadRef(type, v, slot);
            return;
        case FieldKind::List:
            if (!v.is_array()) {
                Error("expected a list, got " + Got(v));
                return;
            }
            // The list takes the JSON's length before any element is read, and a refused element
            // keeps its place. Index i is therefore the same in the list, the JSON pointer and the
            // slot path.
            type.resize(slot, v.size());
            for (size_t i = 0; i < v.size(); ++i) {
                Enter(i);
                slot_.push_back(static_cast<uint32_t>(i));
                Read(*type.element, v[i], type.at(slot, i), ElementLimits(limits));
                slot_.pop_back();
                Leave();
            }
            return;
        case FieldKind::Record:
            // The partial flag is not carried down: a nested record has its left-out fields tested
            // against their limits even when the outer read is partial.
            ReadFields(*type.record, v, slot);
            return;
        case FieldKind::Event:
            ReadEvent(v, *static_cast<EventBinding*>(slot));
            return;
    }
}

void Decoder::ReadLayerMask(const Json& v, LayerMask& mask) {
    // A plain number is taken as the bits themselves: 5 sets layers 0 and 2. Negative numbers and
    // those above 32 bits fall through to the error below.
    if (v.is_number_unsigned() && v.get<uint64_t>() <= UINT32_MAX) {
        mask.bits = static_cast<uint32_t>(v.get<uint64_t>());
        return;
    }
    if (!v.is_array()) {
        Error("expected a list of layer names or a bit mask, got " + Got(v));
        return;
    }
    // Names are gathered apart from the field and the loop goes on past a bad one. Every unknown
    // layer is reported, but a single one is enough to leave the mask as it was.
    LayerMask read;
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        const int layer = v[i].is_string() ? context_.LayerNamed(v[i].get<std::string>()) : -1;
        if (layer < 0) {
            Enter(i);
            Error((v[i].is_string() ? "unknown layer " : "expected a layer name, got ") +
                  Got(v[i]));
            Leave();
            ok = false;
        } else {
            read.bits |= LayerMask::Of(layer).bits;
        }
    }
    if (ok) {
        mask = read;
    }
}

void Decoder::ReadRef(const FieldType& type, const Json& v, void* slot) {
    // Sorts the reference by its prefix, then by what the field accepts. Each branch either
    // settles the reference and returns or leaves a message in error for the single report at the
    // end.
    const std::string want = FieldTypeName(type);
    if (v.is_null()) {
        type.setRef(slot, nullptr);
        return;
    }
    // A value that is not a string becomes empty text, matches no prefix and ends in the general
    // message.
    const std::string text = v.is_string() ? v.get<std::string>() : std::string();
    std::string error;
    auto mismatch = [&](std::string_view what) {
        error = Quoted(text) + " is " + std::string(what) + ", which does not fit " + want;
    };
    if (text.starts_with("#") && type.refTarget == RefTarget::ObjectTemplate) {
        error = "expected \"template:name\", got " + Got(v);
    } else if (text.starts_with("#") && type.refTarget == RefTarget::Asset) {
        error = "expected \"asset:path\", got " + Got(v);
    } else if (text.starts_with("#")) {
        // "#gate/Door" splits into the id "gate" and the type "Door". "#gate" has no slash, so the
        // id is the rest and the type is empty. Both are views into text, which must outlive them.
        const std::string_view ref = std::string_view(text).substr(1);
        const size_t slash = ref.find('/');
        const std::string_view id = ref.substr(0, slash);
        const std::string_view typeName =
            slash == std::string_view::npos ? std::string_view() : ref.substr(slash + 1);
        LocalTarget at;
        Object* witness = nullptr;
        if (context_.FindLocal(id, typeName, type.refTarget, type.accepts, want, at, witness,
                               error)) {
            // The slot is not written. What is kept is where the reference sits and which object
            // and component it means: element 0 of the list in field 2 has the path {2, 0}.
            fixups_.push_back({slot_, at.object, at.component});
            return;
        }
    } else if (text.starts_with("template:")) {
        if (type.refTarget != RefTarget::ObjectTemplate) {
            // The prefix is known but the field wants something else, so no template is looked up
            // or queued for it.
            mismatch("a template");
        } else if (ObjectTemplate* t = context_.FindTemplate(text.substr(9), error)) {
            type.setRef(slot, t);
            return;
        }
    } else if (text.starts_with("asset:")) {
        if (type.refTarget != RefTarget::Asset) {
            mismatch("an asset");
        } else if (Asset* a = context_.FindAsset(text.substr(6), error)) {
            // The lookup does not know the field's type, so an asset of the wrong kind is loaded
            // first and refused here, naming its actual type.
            if (type.accepts(a)) {
                type.setRef(slot, a);
                return;
            }
            const TypeInfo* info = TypeInfo::Of(*a);
            mismatch("a " + (info ? info->name : std::string("?")));
        }
    } else {
        error =
            "expected a reference (\"#id\", \"#id/Type\", \"template:name\" or "
            "\"asset:path\"), got " +
            Got(v);
    }
    // Empty when the target's own file has reported why it is missing.
    if (!error.empty()) {
        Error(std::move(error));
    }
}

void Decoder::ReadEvent(const Json& v, EventBinding& binding) {
    if (!v.is_array()) {
        Error("expected a list of calls, got " + Got(v));
        return;
    }
    // The calls are built apart and replace the old binding as a whole at the end. A bad call is
    // reported and left out while the good ones around it are kept; a value that is no list
    // changes nothing.
    EventBinding read;
    for (size_t i = 0; i < v.size(); ++i) {
        Enter(i);
        ContentCall call;
        bool local = false;
        LocalTarget at;
        if (ReadCall(v[i], call, local, at)) {
            if (local) {
                SlotPath path = slot_;
                // The index counts the calls kept so far, not the JSON position. If call 0 is
                // refused, call 1 becomes the first in the binding and its path must end in 0.
                // This has to come before AddCall, which raises the count.
                path.push_back(static_cast<uint32_t>(read.calls().size()));
                fixups_.push_back({std::move(path), at.object, at.component});
            }
            read.AddCall(std::move(call));
        }
        Leave();
    }
    binding = std::move(read);
}

bool Decoder::ReadCall(const Json& v, ContentCall& call, bool& local, LocalTarget& at) {
    if (!v.is_object()) {
        Error(
            "expected {\"target\": \"#id/Type\", \"method\": \"Name\", \"argument\": value}, "
            "got " +
            Got(v));
        return false;
    }
    // An unknown key makes the call fail but does not end the read, so mistakes in the method,
    // target or argument are reported in the same pass.
    bool ok = true;
    for (const auto& [key, _] : v.items()) {
        if (key != "target" && key != "method" && key != "argument") {
            ErrorAt(key, "unknown key " + Quoted(key) + " of a call");
            ok = false;
        }
    }
    const auto method = v.find("method");
    if (method == v.end() || !method->is_string()) {
        ErrorAt("method", "expected a method name, got " +
                              (method == v.end() ? std::string("nothing") : Got(*method)));
        return false;
    }
    // The method is read before the target because the search for a target below tests components
    // by this name.
    call.method = method->get<std::string>();
    const auto target = v.find("target");
    const std::string text =
        target != v.end() && target->is_string() ? target->get<std::string>() : std::string();
    // Only objects of the same file can be called, so "template:" and "asset:" are refused here
    // along with missing and non-string targets.
    if (!text.starts_with("#")) {
        ErrorAt("target", "expected \"#id\" or \"#id/Type\", got " +
                              (target == v.end() ? std::string("nothing") : Got(*target)));
        return false;
    }
    const std::string_view ref = std::string_view(text).substr(1);
    const size_t slash = ref.find('/');
    const std::string name = call.method;
    // Handed to FindLocal as the test of what fits: only a component that has the named method
    // will do.
    auto hasMethod = [&name](Object* o) {
        auto* c = dynamic_cast<Component*>(o);
        return c && MethodTable::Find(*c, name) != nullptr;
    };
    Object* witness = nullptr;
    std::string error;
    if (!context_.FindLocal(
            ref.substr(0, slash), slash == std::string_view::npos ? "" : ref.substr(slash + 1),
            RefTarget::Component, hasMethod, "a call to " + Quoted(name), at, witness, error)) {
        ErrorAt("target", std::move(error));
        return false;
    }
    // The witness is the component the search settled on, and its method entry tells what kind of
    // argument to expect. It may be null or no component, so it is tested again before use.
    auto* component = dynamic_cast<Component*>(witness);
    const MethodEntry* entry = component ? MethodTable::Find(*component, name) : nullptr;
    if (!entry) {
        ErrorAt("target", "no method " + Quoted(name) + " on " + Quoted(text));
        return false;
    }
    // Tells ReadEvent to record a fixup for at. It looks at this only when the call as a whole
    // succeeds.
    local = true;
    const auto arg = v.find("argument");
    Enter("argument");
    // ReadArgument stands before "&& ok" so that it runs, and reports its own error, even when an
    // unknown key has already failed the call.
    ok = ReadArgument(entry->arg, arg == v.end() ? nullptr : &*arg, call.argument) && ok;
    Leave();
    return ok;
}

// A missing argument and an explicit null count as the same. A method without an argument accepts
// only those two, and then out is left as it was; the other kinds refuse both.
bool Decoder::ReadArgument(ArgKind kind, const Json* v, MethodArg& out) {
    const bool none = !v || v->is_null();
    bool ok = false;
    switch (kind) {
        case ArgKind::None:
            ok = none;
            break;
        case ArgKind::Int:
            // Follows the rules for int fields, so 3 passes and 3.0 does not. A float argument
            // takes either.
            if (int i = 0; !none && ReadInt(*v, i)) {
                out = i;
                ok = true;
            }
            break;
        case ArgKind::Float: {
            float f = 0;
            ok = !none && ReadFloat(*v, f);
            if (ok) {
                out = f;
            }
            break;
        }
        case ArgKind::String:
            ok = !none && v->is_string();
            if (ok) {
                out = v->get<std::string>();
            }
            break;
        case ArgKind::Bool:
            ok = !none && v->is_boolean();
            if (ok) {
                out = v->get<bool>();
            }
            break;
    }
    // One message serves all kinds, and out has not been touched when it is given. The error lands
    // on the "argument" key if the caller entered it, as ReadCall does.
    if (!ok) {
        Error("the method takes " + ArgKindName(kind) + ", got " +
              (none ? std::string("nothing") : Got(*v)));
    }
    return ok;
}

}  // namespace sk
