// Delivery of pointer events to one object: every active and enabled component on it that
// implements the handler gets the event, in component order. Components added by a handler
// wait for the next event. Each returns how many components received it.
#pragma once

#include "engine/ui/pointer_event.h"

namespace sk {

class SceneObject;

class UiEvents {
  public:
    static int PointerDown(SceneObject& object, const PointerEvent& event);
    static int Drag(SceneObject& object, const PointerEvent& event);
};

}  // namespace sk
