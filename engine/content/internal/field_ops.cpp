/*
 * Walks described fields in place, through the accessors of their FieldType. ForEachRef and Visit
 * call each other to go down through nested records, while FindSlot and Follow take a single route
 * given by a SlotPath. Both treat an event call's target as a reference slot of type
 * CallTargetType.
 */
#include "engine/content/internal/field_ops.h"

namespace sk {
namespace {

void Visit(const FieldType& type, void* slot, const RefVisitor& visit) {
    switch (type.kind) {
        case FieldKind::Ref:
            visit(type, slot);
            break;
        case FieldKind::List:
            // The size is read once, so a visitor may rewrite the slot it is given but must not
            // resize the list. Slots holding null are visited too.
            for (size_t i = 0, n = type.size(slot); i < n; ++i) {
                Visit(*type.element, type.at(slot, i), visit);
            }
            break;
        case FieldKind::Record:
            ForEachRef(*type.record, slot, visit);
            break;
        case FieldKind::Event:
            for (ContentCall* call : static_cast<EventBinding*>(slot)->calls()) {
                visit(CallTargetType(), &call->target);
            }
            break;
        default:
            break;
    }
}

// Each path entry is an index at its own level: {2, 0, 1} means field 2, its element 0, then field
// 1 of that record. A path that ends on anything but a reference yields a null slot.
SlotAt Follow(const FieldType& type, void* slot, const SlotPath& path, size_t step) {
    if (step == path.size()) {
        return type.kind == FieldKind::Ref ? SlotAt{&type, slot} : SlotAt{};
    }
    const uint32_t i = path[step];
    switch (type.kind) {
        case FieldKind::List:
            if (i < type.size(slot)) {
                return Follow(*type.element, type.at(slot, i), path, step + 1);
            }
            return {};
        case FieldKind::Record:
            if (i < type.record->fields.size()) {
                const FieldInfo& f = type.record->fields[i];
                return Follow(*f.type, f.in(slot), path, step + 1);
            }
            return {};
        case FieldKind::Event: {
            auto calls = static_cast<EventBinding*>(slot)->calls();
            // A call has just one slot to reach, its target, so the call's index must be the last
            // entry.
            if (i < calls.size() && step + 1 == path.size()) {
                return {&CallTargetType(), &calls[i]->target};
            }
            return {};
        }
        default:
            return {};
    }
}

}  // namespace

void CopyFields(const TypeInfo& type, const Object& src, Object& dst) {
    // `self` takes a non-const pointer, hence the cast; `src` is only read from.
    const void* from = type.self(const_cast<Object*>(&src));
    void* to = type.self(&dst);
    for (const FieldInfo& f : type.fields()) {
        f.type->assign(f.in(to), f.in(from));
    }
}

void ForEachRef(const RecordInfo& record, void* owner, const RefVisitor& visit) {
    for (const FieldInfo& f : record.fields) {
        Visit(*f.type, f.in(owner), visit);
    }
}

SlotAt FindSlot(const RecordInfo& record, void* owner, const SlotPath& path) {
    // The first entry picks a field of `record` itself, so Follow carries on from step 1.
    if (path.empty() || path[0] >= record.fields.size()) {
        return {};
    }
    const FieldInfo& f = record.fields[path[0]];
    return Follow(*f.type, f.in(owner), path, 1);
}

const FieldType& CallTargetType() {
    return FieldTypeOf<Ref<Component>>();
}

}  // namespace sk
