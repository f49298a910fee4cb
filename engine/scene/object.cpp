/*
 * Gives each Object a slot in one shared table for as long as it lives. Construction reuses the
 * most recently freed slot or appends one, and destruction empties the slot and returns it to the
 * free list.
 */
#include "engine/scene/object.h"

#include <cassert>
#include <vector>

namespace sk {
namespace {

struct Table {
    std::vector<detail::Slot> slots{detail::Slot{}};  // slot 0 stays null forever
    std::vector<uint32_t> free;
};

Table& table() {
    static Table* t = new Table;  // deliberately leaked: outlives every static Ref
    return *t;
}

}  // namespace

detail::Slot* detail::slots = table().slots.data();

Object::Object() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
        // Growth may reallocate the vector, and Resolve reads through this pointer.
        detail::slots = t.slots.data();
    }
    detail::Slot& s = t.slots[index];
    s.object = this;
    handle_ = {index, s.generation};
}

Object::~Object() {
    Table& t = table();
    detail::Slot& s = t.slots[handle_.index];
    assert(s.object == this);
    s.object = nullptr;
    // A handle {5, 0} stops matching here; the slot's next object gets {5, 1}.
    ++s.generation;
    t.free.push_back(handle_.index);
}

}  // namespace sk
