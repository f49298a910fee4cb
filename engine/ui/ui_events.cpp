/*
 * Hands a pointer event to the components of one object through a shared template, which picks
 * receivers by handler interface and counts them.
 */
#include "engine/ui/ui_events.h"

#include "engine/scene/for_each_component.h"

namespace sk {
namespace {

template <class Handler, class Call>
int Deliver(SceneObject& object, Call call) {
    int delivered = 0;
    ForEachComponent(object, [&](Component& c) {
        // The handler interfaces do not derive from Component, so this is a cross-cast that needs
        // dynamic_cast; it yields null for components without the interface.
        auto* handler = dynamic_cast<Handler*>(&c);
        if (handler && c.isActiveAndEnabled()) {
            call(*handler);
            ++delivered;
        }
    });
    return delivered;
}

}  // namespace

int UiEvents::PointerDown(SceneObject& object, const PointerEvent& event) {
    return Deliver<IPointerDownHandler>(object,
                                        [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

int UiEvents::Drag(SceneObject& object, const PointerEvent& event) {
    return Deliver<IDragHandler>(object, [&](IDragHandler& h) { h.OnDrag(event); });
}

}  // namespace sk
