// Typed work on described fields that needs no JSON: copying, visiting reference slots,
// reaching a slot by its path.
#pragma once

#include <functional>

#include "engine/content/internal/proto_tree.h"
#include "engine/content/schema.h"

namespace sk {

// dst and src are instances of `type`.
void CopyFields(const TypeInfo& type, const Object& src, Object& dst);

// Every reference slot under `owner`'s fields, lists, records and event bindings (whose call
// targets are Ref<Component> slots).
using RefVisitor = std::function<void(const FieldType& type, void* slot)>;
void ForEachRef(const RecordInfo& record, void* owner, const RefVisitor& visit);

// The reference slot a path leads to under `owner`, and its type; null slot when the path no
// longer fits (never for a path taken from the same prototype).
struct SlotAt {
    const FieldType* type = nullptr;
    void* slot = nullptr;
};
SlotAt FindSlot(const RecordInfo& record, void* owner, const SlotPath& path);

// Ref<Component>, the type of an event call's target.
const FieldType& CallTargetType();

}  // namespace sk
