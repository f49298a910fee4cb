// The pointer of the moment, for components that follow it: where the mouse is, or where the
// finger that moved last touches. The window sets it from its events, the simulator's
// `pointer` step and tests set it; game code reads it. Without a window the screen is the
// canvas reference at one pixel per canvas unit.
#pragma once

#include "engine/core/math.h"

namespace sk {

class Pointer {
  public:
    // `screen`: pixels from the screen's top-left corner, y down; `screenSize`: the screen (the
    // window's drawable area) in pixels. A value that is not finite is refused and the pointer
    // stays where it was.
    static void Set(Vector2 screen, Vector2 screenSize);
    // Places it by canvas units (the simulator's way): on a screen the reference's size.
    static void SetCanvasPosition(Vector2 canvas);

    static Vector2 screenPosition() { return screen_; }
    static Vector2 screenSize() { return screenSize_; }
    // Reference canvas units (x right, y up from the bottom-left corner), the units of pointer
    // events and of widgets' world positions on a screen-space canvas.
    static Vector2 canvasPosition();

    // Screen pixels to canvas units, the reference fitted whole into the screen and centred.
    static Vector2 ScreenToCanvas(Vector2 screen, Vector2 screenSize);

  private:
    static Vector2 screen_;
    static Vector2 screenSize_;
};

}  // namespace sk
