/*
 * Makes trees of dormant objects, either from prototypes or from live objects. Both ways create
 * the objects and components first and wire references afterwards, because a reference may point
 * at something created later. BuildTree finds targets by the indices in the fixups, while CopyTree
 * looks them up in a map from each original to its copy. Components are created by their type,
 * filled by CopyFields and only then attached.
 */
#include "engine/content/internal/tree_builder.h"

#include <unordered_map>

#include "engine/content/internal/field_ops.h"
#include "engine/core/log.h"

namespace sk {
namespace {

void SetRef(const TypeInfo& type, Component& c, const SlotPath& path, Object* target) {
    // A fixup holds a path and not an address, so the slot is looked up again in the built
    // component. If no slot is found, or the slot does not accept the target, the reference stays
    // as it was.
    SlotAt at = FindSlot(type.record, type.self(&c), path);
    if (at.slot && at.type->accepts(target)) {
        at.type->setRef(at.slot, target);
    }
}

// The components made, all objects' in one list; object i's start at firsts[i].
struct MadeComponents {
    std::vector<Component*> all;
    // Objects with 2, 0 and 3 components give 0, 2, 2, so component 1 of object 2 is all[2 + 1].
    std::vector<size_t> firsts;

    Component* at(size_t object, size_t k) const { return all[firsts[object] + k]; }
};

Object* TargetOf(const std::vector<SceneObject*>& made, const MadeComponents& components,
                 const Fixup& f) {
    SceneObject* o = made[static_cast<size_t>(f.object)];
    // The two markers are negative and must be handled before the value is cast to an unsigned
    // index.
    if (f.component == Fixup::kObject) {
        return o;
    }
    if (f.component == Fixup::kTransform) {
        return &o->transform();
    }
    return components.at(static_cast<size_t>(f.object), static_cast<size_t>(f.component));
}

// Copies the name, tag, layer and local transform only; CopyTree itself deals with components and
// the active flag.
SceneObject* NewLike(Engine& engine, const SceneObject& from, Transform* parent) {
    SceneObject* o = engine.CreateDormant(from.name(), parent);
    o->setTagId(from.tagId());
    o->setLayer(from.layer());
    const Transform& t = from.transform();
    o->transform().setLocalPosition(t.localPosition());
    o->transform().setLocalRotation(t.localRotation());
    o->transform().setLocalScale(t.localScale());
    return o;
}

}  // namespace

std::vector<SceneObject*> BuildTree(const ProtoTree& tree, Engine& engine, Transform* parent) {
    std::vector<SceneObject*> made;
    made.reserve(tree.objects.size());
    MadeComponents components;
    components.firsts.reserve(tree.objects.size());
    // The list gets its full size first, so each component can be stored by position as it is
    // made.
    for (const ProtoObject& p : tree.objects) {
        components.firsts.push_back(components.all.size());
        components.all.resize(components.all.size() + p.components.size());
    }
    for (size_t i = 0; i < tree.objects.size(); ++i) {
        const ProtoObject& p = tree.objects[i];
        SceneObject* o = engine.CreateDormant(
            p.name, p.parent < 0 ? parent : &made[static_cast<size_t>(p.parent)]->transform());
        // The id is stored in the prototype even though the tree is const, so later builds can
        // reuse it. Building one tree from two threads at once would therefore race on this write.
        if (p.tagId == Tags::kNone) {
            p.tagId = Tags::Id(p.tag);
        }
        o->setTagId(p.tagId);
        o->setLayer(p.layer);
        o->transform().setLocalPosition(p.position);
        o->transform().setLocalRotation(p.rotation);
        o->transform().setLocalScale(p.scale);
        if (!p.active) {
            o->SetActive(false);
        }
        // Under a given `parent` the tree's roots are not roots of the scene, so the flag has no
        // effect there.
        if (p.persistent && !parent) {
            engine.KeepAcrossLoads(o);
        }
        o->ReserveComponents(p.components.size());
        for (size_t k = 0; k < p.components.size(); ++k) {
            const ProtoComponent& pc = p.components[k];
            std::unique_ptr<Object> fresh = pc.type->create();
            CopyFields(*pc.type, *pc.prototype, *fresh);
            // Ownership moves from `fresh` to the object. The downcast is unchecked and relies on
            // the prototype tree holding component types only, which TreeReader makes sure of.
            auto* c = static_cast<Component*>(
                o->Attach(std::unique_ptr<Component>(static_cast<Component*>(fresh.release())),
                          pc.type->callbacks));
            c->setEnabled(pc.enabled);
            components.all[components.firsts[i] + k] = c;
        }
        made.push_back(o);
    }
    // Fixups wait until each object exists, since object 0 may refer to a component of the last
    // one.
    for (size_t i = 0; i < tree.objects.size(); ++i) {
        const std::vector<ProtoComponent>& protos = tree.objects[i].components;
        for (size_t k = 0; k < protos.size(); ++k) {
            for (const Fixup& f : protos[k].fixups) {
                SetRef(*protos[k].type, *components.at(i, k), f.slot,
                       TargetOf(made, components, f));
            }
        }
    }
    // The hooks get a loop of their own so that a hook finds the references set in its own
    // component and in the rest of the tree.
    for (size_t i = 0; i < tree.objects.size(); ++i) {
        const std::vector<ProtoComponent>& protos = tree.objects[i].components;
        for (size_t k = 0; k < protos.size(); ++k) {
            if (protos[k].type->whenBuilt) {
                protos[k].type->whenBuilt(*components.at(i, k));
            }
        }
    }
    return made;
}

SceneObject* CopyTree(const SceneObject& original, Transform* parent) {
    Engine& engine = original.engine();
    // An object, its transform and each of its components are separate keys, because a reference
    // may point at any of them.
    std::unordered_map<const Object*, Object*> copies;
    std::vector<Component*> made;
    // Depth first, as the original's children are ordered.
    struct Step {
        const SceneObject* from;
        Transform* parent;
    };
    std::vector<Step> todo{{&original, parent}};
    SceneObject* root = nullptr;
    while (!todo.empty()) {
        const Step step = todo.back();
        todo.pop_back();
        SceneObject* o = NewLike(engine, *step.from, step.parent);
        root = root ? root : o;
        copies[step.from] = o;
        copies[&step.from->transform()] = &o->transform();
        for (const auto& c : step.from->components()) {
            const TypeInfo* type = TypeInfo::Of(*c);
            if (!type) {
                Log::Warning("a clone leaves out a component of an unregistered type on " +
                             step.from->name());
                // The component gets no entry in `copies`, so references to it stay as CopyFields
                // left them.
                continue;
            }
            std::unique_ptr<Object> fresh = type->create();
            CopyFields(*type, *c, *fresh);
            auto* copy = static_cast<Component*>(
                o->Attach(std::unique_ptr<Component>(static_cast<Component*>(fresh.release())),
                          type->callbacks));
            copy->setEnabled(c->enabled());
            copies[c.get()] = copy;
            made.push_back(copy);
        }
        const auto& children = step.from->transform().children();
        // The stack hands back the last push first, so children go on in reverse: for A, B the
        // pushes are B, A, and A's whole subtree is made before B. That keeps siblings in their
        // order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            todo.push_back({&(*it)->object(), &o->transform()});
        }
        if (!step.from->activeSelf()) {
            o->SetActive(false);
        }
    }
    for (Component* c : made) {
        const TypeInfo& type = *TypeInfo::Of(*c);
        ForEachRef(type.record, type.self(c), [&copies](const FieldType& t, void* slot) {
            // A reference within the original tree moves to the matching copy. One that points
            // outside the tree, or at nothing, is not in `copies` and is left alone.
            if (auto it = copies.find(t.getRef(slot));
                it != copies.end() && t.accepts(it->second)) {
                t.setRef(slot, it->second);
            }
        });
    }
    return root;
}

}  // namespace sk
