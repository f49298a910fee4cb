// Pointer input delivered to UI objects, and the interfaces that receive it. A component
// receives an event by also deriving from the interface:
//   class Opener : public Component, public IPointerDownHandler, public IDragHandler {...};
#pragma once

#include "engine/core/math.h"

namespace sk {

struct PointerEvent {
    Vector2 position;  // canvas units of the screen-space reference
    Vector2 delta;     // movement since the previous event of this press, canvas units
};

class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

}  // namespace sk
