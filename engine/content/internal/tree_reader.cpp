/*
 * Reads a scene or template from JSON into a ProtoTree in two passes. The first walks the objects,
 * places templates, creates components and records ids, but only queues each component's fields in
 * `pending_`. ReadFields then decodes the queue, so a "#id" can name something further down the
 * file. Problems are added to the error list with their place in the document, and reading goes on
 * where it can. The queue points into the JSON, which must stay alive and unchanged until
 * ReadFields is done. Enter and Leave calls must pair up, as they keep that place current.
 */
#include "engine/content/internal/tree_reader.h"

#include "engine/content/internal/content_store.h"
#include "engine/content/internal/json_file.h"
#include "engine/content/internal/renamed.h"
#include "engine/content/type_registry.h"

namespace sk {
namespace {

// Children nested deeper than this are refused (JSON depth bounds it already; this keeps the
// message about objects).
constexpr int kMaxObjectDepth = 30;

// Going through Json escapes quotes and control characters inside the name.
std::string Quoted(std::string_view s) {
    return Json(std::string(s)).dump();
}

std::string RefText(std::string_view id, std::string_view type) {
    // Id "door" with type "Light" gives "#door/Light" in quotes; without a type it is just
    // "#door".
    return Quoted("#" + std::string(id) + (type.empty() ? "" : "/" + std::string(type)));
}

}  // namespace

TreeReader::TreeReader(ContentStore& store, ContentErrors& errors, std::string file,
                       ProtoTree& tree)
    : StoreContext(store, errors), tree_(tree), decoder_(errors, std::move(file), *this) {}

void TreeReader::ReadScene(const Json& doc) {
    if (!doc.is_object()) {
        decoder_.Error("expected {\"objects\": [...]}, got " + Got(doc));
        return;
    }
    for (const auto& [key, value] : doc.items()) {
        if (key != "objects") {
            decoder_.ErrorAt(key, "unknown key " + Quoted(key) + " of a scene");
        }
    }
    const auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array()) {
        decoder_.ErrorAt("objects", "expected a list of objects, got " +
                                        (objects == doc.end() ? "nothing" : Got(*objects)));
        return;
    }
    decoder_.Enter("objects");
    for (size_t i = 0; i < objects->size(); ++i) {
        decoder_.Enter(i);
        ReadObject((*objects)[i], -1, 0);
        decoder_.Leave();
    }
    decoder_.Leave();
    // The early returns above can skip this call, because components are queued only while objects
    // are read.
    ReadFields();
}

void TreeReader::ReadTemplate(const Json& doc, const std::string& defaultName) {
    ReadObject(doc, -1, 0);
    // The fallback name is used only when the file names nothing itself. A file that starts from
    // another template keeps the name that came with it.
    if (!tree_.objects.empty() && !doc.contains("name") && !doc.contains("template")) {
        tree_.objects[0].name = defaultName;
    }
    ReadFields();
}

void TreeReader::ReadObject(const Json& v, int parent, int depth) {
    if (!v.is_object()) {
        decoder_.Error("expected an object, got " + Got(v));
        return;
    }
    // The root has depth 0, so an object at depth 30 is still read and one at depth 31 is refused.
    if (depth > kMaxObjectDepth) {
        decoder_.Error("objects nested deeper than " + std::to_string(kMaxObjectDepth));
        return;
    }
    // From here on the object is known by its index and not by address, since reading its children
    // appends to `tree_.objects` and can move the elements.
    int index = PlacedChild(v, parent);
    if (index < 0) {
        index = StartObject(v, parent);
    }
    for (const auto& [key, value] : v.items()) {
        if (key != "template") {
            ReadKey(key, value, index, depth);
        }
    }
}

// Under a placed template's object, a child entry with the name of one of the template's own
// children is that child, to set its keys; -1 when the entry makes an object of its own.
int TreeReader::PlacedChild(const Json& v, int parent) const {
    const auto name = v.find("name");
    // An entry with its own "template" places a new object even when its name matches. For roots
    // `parent` is -1, which is not a key of `placed_`.
    if (!placed_.contains(parent) || v.contains("template") || name == v.end() ||
        !name->is_string()) {
        return -1;
    }
    // Objects that this file adds as plain entries are not in `placed_`, so two added children may
    // share a name without being merged.
    for (const auto& [index, components] : placed_) {
        const ProtoObject& o = tree_.objects[static_cast<size_t>(index)];
        if (o.parent == parent && o.name == name->get_ref<const std::string&>()) {
            return index;
        }
    }
    return -1;
}

// A new object, or a placed template's objects; the index of its root.
int TreeReader::StartObject(const Json& v, int parent) {
    const auto placed = v.find("template");
    if (placed != v.end()) {
        decoder_.Enter("template");
        // A value that is not a string leaves `text` empty, so it falls into the same error as a
        // string without the prefix.
        const std::string text = placed->is_string() ? placed->get<std::string>() : "";
        std::string error;
        ObjectTemplate* t = nullptr;
        if (!text.starts_with("template:")) {
            error = "expected \"template:name\", got " + Got(*placed);
        } else {
            // 9 is the length of "template:", so "template:crate" asks the store for "crate".
            t = store_.PlaceTemplate(text.substr(9), error, errors_);
        }
        if (!error.empty()) {
            decoder_.Error(std::move(error));
        }
        decoder_.Leave();
        if (t && !t->tree().objects.empty()) {
            const int root = AppendTree(t->tree(), tree_, parent);
            // AppendTree adds at the end, so everything from `root` on came with the template. The
            // component count is noted now, before this file adds its own, and later marks which
            // components an entry may override.
            for (size_t i = static_cast<size_t>(root); i < tree_.objects.size(); ++i) {
                placed_[static_cast<int>(i)] = tree_.objects[i].components.size();
            }
            return root;
        }
    }
    // A template that could not be placed, or has no objects, ends up here as well. The caller
    // thus always gets a valid index, and the entry's other keys are still read and checked.
    tree_.objects.push_back({});
    tree_.objects.back().name = "Object";
    tree_.objects.back().parent = parent;
    return static_cast<int>(tree_.objects.size()) - 1;
}

void TreeReader::ReadKey(const std::string& key, const Json& value, int index, int depth) {
    decoder_.Enter(key);
    // This reference holds only until ReadObject runs for "children", which can reallocate the
    // list; that branch works with `index` alone.
    ProtoObject& o = tree_.objects[static_cast<size_t>(index)];
    if (key == "id") {
        AddId(value, index, Fixup::kObject);
    } else if (key == "name") {
        decoder_.Read(FieldTypeOf<std::string>(), value, &o.name);
    } else if (key == "tag") {
        if (!value.is_string()) {
            decoder_.Error("expected a tag name, got " + Got(value));
        } else if (!store_.TagAllowed(value.get<std::string>())) {
            decoder_.Error("unknown tag " + Got(value));
        } else {
            o.tag = value.get<std::string>();
        }
    } else if (key == "layer") {
        const int layer = value.is_string() ? store_.LayerNamed(value.get<std::string>()) : -1;
        if (layer < 0) {
            decoder_.Error((value.is_string() ? "unknown layer " : "expected a layer name, got ") +
                           Got(value));
        } else {
            o.layer = layer;
        }
    } else if (key == "active") {
        decoder_.Read(FieldTypeOf<bool>(), value, &o.active);
    } else if (key == "persistent") {
        if (o.parent >= 0) {
            decoder_.Error("only a root object can be persistent");
        } else {
            decoder_.Read(FieldTypeOf<bool>(), value, &o.persistent);
        }
    } else if (key == "transform") {
        ReadTransform(value, index);
    } else if (key == "components" || key == "children") {
        if (!value.is_array()) {
            decoder_.Error("expected a list, got " + Got(value));
        }
        // Testing is_array() in the loop condition lets a wrong value fall through to the Leave at
        // the end, so the decoder's position stays balanced.
        for (size_t i = 0; value.is_array() && i < value.size(); ++i) {
            decoder_.Enter(i);
            if (key == "components") {
                ReadComponent(value[i], index);
            } else {
                ReadObject(value[i], index, depth + 1);
            }
            decoder_.Leave();
        }
    } else {
        decoder_.Error("unknown key " + Quoted(key) + " of an object");
    }
    decoder_.Leave();
}

void TreeReader::ReadTransform(const Json& v, int index) {
    if (!v.is_object()) {
        decoder_.Error("expected {\"position\", \"rotation\", \"scale\"}, got " + Got(v));
        return;
    }
    ProtoObject& o = tree_.objects[static_cast<size_t>(index)];
    const FieldType& vector = FieldTypeOf<Vector3>();
    for (const auto& [key, value] : v.items()) {
        decoder_.Enter(key);
        if (key == "position") {
            decoder_.Read(vector, value, &o.position);
        } else if (key == "rotation") {
            // The file gives Euler angles but the object stores a quaternion, so the value is read
            // into a local that starts from the present rotation. The decoder writes to the same
            // error list, so an unchanged size means the read succeeded; otherwise the old
            // rotation is kept.
            Vector3 euler(o.rotation.eulerAngles());
            const size_t before = errors_.size();
            decoder_.Read(vector, value, &euler);
            if (errors_.size() == before) {
                o.rotation = Quaternion::Euler(euler);
            }
        } else if (key == "scale") {
            decoder_.Read(vector, value, &o.scale);
        } else {
            decoder_.Error("unknown key " + Quoted(key) + " of a transform");
        }
        decoder_.Leave();
    }
}

void TreeReader::ReadComponent(const Json& v, int index) {
    if (!v.is_object()) {
        decoder_.Error("expected {\"type\": \"...\", ...fields}, got " + Got(v));
        return;
    }
    const auto typeName = v.find("type");
    if (typeName == v.end() || !typeName->is_string()) {
        decoder_.ErrorAt("type", "expected a component type name, got " +
                                     (typeName == v.end() ? "nothing" : Got(*typeName)));
        return;
    }
    const TypeInfo* type = TypeRegistry::Find(typeName->get<std::string>());
    if (!type || type->category != TypeCategory::Component) {
        // An outdated type name gets its hint appended: for "MeshRenderer" the message ends with
        // the advice that it is called "MeshView" now.
        decoder_.ErrorAt("type", (type ? Got(*typeName) + " is an asset type, not a component"
                                       : "unknown component type " + Got(*typeName) +
                                             RenamedTypeHint(typeName->get<std::string>())));
        return;
    }
    ProtoObject& o = tree_.objects[static_cast<size_t>(index)];
    const int placed = PlacedComponent(index, type);
    if (placed < 0) {
        o.components.push_back({type, type->create(), true, {}});
    }
    const int component = placed >= 0 ? placed : static_cast<int>(o.components.size()) - 1;
    // "enabled" and "id" are read at once and not queued. The id in particular has to be known
    // before ReadFields resolves the first reference.
    if (const auto enabled = v.find("enabled"); enabled != v.end()) {
        decoder_.Enter("enabled");
        decoder_.Read(FieldTypeOf<bool>(), *enabled,
                      &o.components[static_cast<size_t>(component)].enabled);
        decoder_.Leave();
    }
    if (const auto id = v.find("id"); id != v.end()) {
        decoder_.Enter("id");
        AddId(*id, index, component);
        decoder_.Leave();
    }
    // Mark() saves the position, so that errors found later are still reported at this entry.
    // Entries for the same placed component are queued separately and applied in the order they
    // were read.
    pending_.push_back({index, component, &v, decoder_.Mark(), placed >= 0});
}

// A placed template's object keeps one component per type it brought: an entry of that type
// sets fields of the template's component instead of adding a second one.
int TreeReader::PlacedComponent(int index, const TypeInfo* type) const {
    const auto root = placed_.find(index);
    if (root == placed_.end()) {
        return -1;
    }
    const ProtoObject& o = tree_.objects[static_cast<size_t>(index)];
    // Only the components the template brought are searched, up to the count noted when it was
    // placed. A component that this file added lies beyond it, so a further entry of that type
    // adds another one.
    for (size_t i = 0; i < root->second; ++i) {
        if (o.components[i].type == type) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void TreeReader::AddId(const Json& v, int object, int component) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        decoder_.Error("expected an id, got " + Got(v));
        return;
    }
    const std::string& id = v.get_ref<const std::string&>();
    // The first holder keeps the id, and the message gives its place so that both can be found.
    if (const auto known = ids_.find(id); known != ids_.end()) {
        decoder_.Error("duplicate id " + Got(v) + " (first at " + known->second.pointer + ")");
        return;
    }
    ids_[id] = {object, component, decoder_.Pointer()};
}

void TreeReader::ReadFields() {
    for (const Pending& p : pending_) {
        ProtoComponent& c = tree_.objects[static_cast<size_t>(p.object)]
                                .components[static_cast<size_t>(p.component)];
        // Puts the decoder back at the entry's own position, as saved by Mark() in the first pass.
        decoder_.Restore(p.pointer);
        // Must come before the new fixups are appended; done later, it would erase them too, as
        // they belong to the same fields.
        if (p.overrides) {
            DropOverriddenFixups(*c.type, *p.entry, c.fixups);
        }
        // The listed keys were dealt with in ReadComponent and are not fields of the type.
        decoder_.ReadFields(c.type->record, *p.entry, c.type->self(c.prototype.get()),
                            {"type", "id", "enabled"}, p.overrides);
        // The fixups are taken after each component, so they end up with the one whose fields
        // produced them.
        for (Fixup& f : decoder_.TakeFixups()) {
            c.fixups.push_back(std::move(f));
        }
        // The type's own check runs once the fields are in place, even if reading them reported
        // errors.
        if (c.type->check) {
            std::vector<FieldProblem> problems;
            c.type->check(*c.prototype, problems);
            for (FieldProblem& problem : problems) {
                decoder_.ErrorAt(problem.field, std::move(problem.message));
            }
        }
    }
    decoder_.Restore({});
    // Drops the pointers into the JSON document, which need not outlive the read.
    pending_.clear();
}

// A field given again no longer points where the template's value pointed.
void TreeReader::DropOverriddenFixups(const TypeInfo& type, const Json& entry,
                                      std::vector<Fixup>& fixups) {
    std::erase_if(fixups, [&](const Fixup& f) {
        // The first step of a slot path is the top-level field, so giving a list again drops the
        // fixups of all its elements: paths {3, 0} and {3, 1} both go when the entry contains
        // field 3.
        const FieldInfo& field = type.record.fields[f.slot.front()];
        return entry.contains(field.name);
    });
}

// ---------------------------------------------------------------------------------------------
// References

bool TreeReader::FindLocal(std::string_view id, std::string_view type, RefTarget target,
                           const std::function<bool(Object*)>& fits, std::string_view want,
                           LocalTarget& out, Object*& witness, std::string& error) {
    // Resolves "#id", or "#id/type", among the ids of this file. On success `out` says where the
    // target is in the tree; on failure `error` is set and the result is false.
    const auto found = ids_.find(id);
    if (found == ids_.end()) {
        error = "no object or component with id " + Quoted(id) + " in this file";
        return false;
    }
    const ProtoObject& o = tree_.objects[static_cast<size_t>(found->second.object)];
    auto mismatch = [&](const ProtoComponent& c) {
        error = RefText(id, type) + " is a " + c.type->name + ", which does not fit " +
                std::string(want);
        return false;
    };
    // For an object's id this is kObject, which is -1, so in the searches below a negative value
    // means that no component has been found yet.
    int component = found->second.component;
    if (component >= 0) {
        // A component's id already names exactly one component, so a type after it is refused even
        // if it would match.
        if (!type.empty()) {
            error = RefText(id, type) + ": " + Quoted(id) + " is a component's id";
            return false;
        }
    } else if (!type.empty()) {
        const TypeInfo* info = TypeRegistry::Find(type);
        if (!info || info->category != TypeCategory::Component) {
            error = RefText(id, type) + ": unknown component type " + Quoted(type);
            return false;
        }
        for (size_t i = 0; i < o.components.size() && component < 0; ++i) {
            // A type written in the reference must match exactly, and the first such component is
            // taken.
            if (o.components[i].type == info) {
                component = static_cast<int>(i);
            }
        }
        if (component < 0) {
            error = RefText(id, {}) + " has no " + info->name;
            return false;
        }
    } else if (target == RefTarget::Object || target == RefTarget::Transform) {
        // `witness` is left untouched here, because the tree has no live object or transform to
        // hand back, only the index.
        out = {found->second.object,
               target == RefTarget::Object ? Fixup::kObject : Fixup::kTransform};
        return true;
    } else {
        // With no type written, the first component that fits wins: if the second and third both
        // fit, the second is taken.
        for (size_t i = 0; i < o.components.size() && component < 0; ++i) {
            if (fits(o.components[i].prototype.get())) {
                component = static_cast<int>(i);
            }
        }
        if (component < 0) {
            error = RefText(id, {}) + " has no component that fits " + std::string(want);
            return false;
        }
    }
    const ProtoComponent& c = o.components[static_cast<size_t>(component)];
    // A component was found, by its id or by the written type, but it cannot stand in for an
    // object or transform reference, so those targets fail here too.
    if (target != RefTarget::Component || !fits(c.prototype.get())) {
        return mismatch(c);
    }
    out = {found->second.object, component};
    // The prototype stands for the component that will be built later, giving the caller an actual
    // instance to look at.
    witness = c.prototype.get();
    return true;
}

}  // namespace sk
