/*
 * Appends a deep copy of one prototype tree to another, with fresh component instances, so one
 * source can be placed many times. Indices inside a tree count from its own first object, so
 * parents and fixup targets are shifted by the size `to` had at the start. The two trees must be
 * distinct, since `to` grows while `from` is being walked.
 */
#include "engine/content/internal/proto_tree.h"

#include "engine/content/internal/field_ops.h"

namespace sk {

int AppendTree(const ProtoTree& from, ProtoTree& to, int parent) {
    const int base = static_cast<int>(to.objects.size());
    for (const ProtoObject& o : from.objects) {
        ProtoObject copy;
        copy.name = o.name;
        copy.tag = o.tag;
        copy.tagId = o.tagId;
        copy.layer = o.layer;
        copy.active = o.active;
        // A root that goes under a parent is no longer a root, so it loses the flag.
        copy.persistent = o.persistent && parent < 0;
        // With 5 objects already in `to`, parent 0 becomes 5.
        copy.parent = o.parent < 0 ? parent : o.parent + base;
        copy.position = o.position;
        copy.rotation = o.rotation;
        copy.scale = o.scale;
        for (const ProtoComponent& c : o.components) {
            ProtoComponent& made = copy.components.emplace_back();
            made.type = c.type;
            made.prototype = c.type->create();
            CopyFields(*c.type, *c.prototype, *made.prototype);
            made.enabled = c.enabled;
            made.fixups = c.fixups;
            for (Fixup& f : made.fixups) {
                f.object += base;
            }
        }
        to.objects.push_back(std::move(copy));
    }
    return base;
}

}  // namespace sk
