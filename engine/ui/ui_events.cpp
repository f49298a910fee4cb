#include "engine/ui/ui_events.h"

#include "engine/scene/scene_object.h"

namespace sk {
namespace {

template <class Handler, class Call>
int Deliver(SceneObject& object, Call call) {
    // By index over the count at the start: a handler may add components.
    const auto& components = object.components();
    const size_t count = components.size();
    int delivered = 0;
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i].get();
        auto* handler = dynamic_cast<Handler*>(c);
        if (handler && c->isActiveAndEnabled()) {
            call(*handler);
            ++delivered;
        }
    }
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
