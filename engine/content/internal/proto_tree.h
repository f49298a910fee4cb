// A scene's or template's objects as read from its file, ready to be built again and again.
// Objects are in depth-first order (a parent before its children). Components are prototypes:
// default-constructed instances, outside any object, holding the fields the file gave them.
// References to objects of the same file cannot point at a prototype, so the prototype leaves
// them empty and a Fixup says where each one points in the built tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/schema.h"
#include "engine/core/math.h"
#include "engine/scene/tag.h"

namespace sk {

// A reference slot inside a component: field index, then an element index for each list, a
// field index for each record, a call index for an event binding.
using SlotPath = std::vector<uint32_t>;

struct Fixup {
    static constexpr int kObject = -1;
    static constexpr int kTransform = -2;

    SlotPath slot;
    int object = 0;     // index in ProtoTree::objects
    int component = 0;  // index in that object's components, or kObject / kTransform
};

struct ProtoComponent {
    const TypeInfo* type = nullptr;
    std::unique_ptr<Object> prototype;
    bool enabled = true;
    std::vector<Fixup> fixups;
};

struct ProtoObject {
    std::string name;
    std::string tag;  // interned when first built: a file read but never used adds no tag
    mutable TagId tagId = Tags::kNone;
    int layer = 0;
    bool active = true;
    bool persistent = false;
    int parent = -1;  // index in ProtoTree::objects; -1 for a root
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    std::vector<ProtoComponent> components;
};

struct ProtoTree {
    std::vector<ProtoObject> objects;
};

// Copies every object of `from` to the end of `to`, prototypes and fixups included; the roots
// of `from` go under `parent`. Returns the index of the first copied object.
int AppendTree(const ProtoTree& from, ProtoTree& to, int parent);

}  // namespace sk
