/*
 * Delivers a clip event to the components of one object. SendClipEvent looks up the event's method
 * id on each component, and Deliver checks the stored argument against the kind the method takes
 * before calling it. The results are gathered over all components, so one event logs at most one
 * warning.
 */
#include "engine/anim/clip_events.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/for_each_component.h"

namespace sk {
namespace {

// ArgKind names MethodArg's alternatives in order.
static_assert(std::is_same_v<std::variant_alternative_t<2, MethodArg>, float> &&
              static_cast<int>(ArgKind::Float) == 2 && static_cast<int>(ArgKind::Bool) == 4);
ArgKind KindOf(const MethodArg& arg) {
    return static_cast<ArgKind>(arg.index());
}

// Calls `entry` with the event's argument if it can take it.
bool Deliver(Component& c, const MethodEntry& entry, const MethodArg& arg) {
    static const MethodArg none;
    const ArgKind given = KindOf(arg);
    if (entry.arg == ArgKind::None) {
        entry.call(c, none);
    } else if (entry.arg == given) {
        entry.call(c, arg);
    } else if (entry.arg == ArgKind::Float && given == ArgKind::Int) {
        entry.call(c, MethodArg(static_cast<float>(std::get<int>(arg))));
    } else {
        return false;
    }
    return true;
}

}  // namespace

void SendClipEvent(SceneObject& object, const ClipEvent& event) {
    bool received = false;
    bool mismatched = false;
    ForEachComponent(object, [&](Component& c) {
        if (const MethodEntry* entry = MethodTable::Find(c, event.method)) {
            const bool delivered = Deliver(c, *entry, event.arg);
            received = received || delivered;
            mismatched = mismatched || !delivered;
        }
    });
    // A mismatch warns even if another component took the event, and its text wins over the
    // missing receiver.
    if (mismatched || !received) {
        const std::string method(MethodTable::NameOf(event.method));
        Log::Warning(
            "clip event " + method + " on " + object.name() +
            (mismatched ? ": a method of that name takes another argument" : " has no receiver"));
    }
}

}  // namespace sk
