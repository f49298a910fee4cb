// Keeps a UI element 60 canvas units right of and 80 below the pointer. The pointer is located
// in `parentCanvas`'s rectangle: directly on a screen-space canvas, through the main camera's
// view onto the canvas's plane for a world-space one.
#pragma once

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/ui/canvas.h"

namespace skirmish {

class CursorFollower : public sk::Component {
  public:
    static constexpr sk::Vector2 kOffset{60, -80};  // canvas units from the pointer

    sk::Ref<sk::Canvas> parentCanvas;

    void OnFrame() override;

    static void Describe(sk::Schema<CursorFollower>& s);
};

}  // namespace skirmish
