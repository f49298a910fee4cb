/*
 * Keeps one pointer for the whole program as a screen position paired with the size of the screen
 * it was measured on, and converts it to canvas units only when asked.
 */
#include "engine/input/pointer.h"

#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/letterbox.h"

namespace sk {
namespace {

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

Vector2 Pointer::screen_ = Canvas::kReferenceSize * 0.5f;
Vector2 Pointer::screenSize_ = Canvas::kReferenceSize;

void Pointer::Set(Vector2 screen, Vector2 screenSize) {
    if (!Finite(screen) || !Finite(screenSize)) {
        return;
    }
    screen_ = screen;
    screenSize_ = screenSize;
}

void Pointer::SetCanvasPosition(Vector2 canvas) {
    const Vector2 size = Canvas::kReferenceSize;
    // Canvas y counts up and screen y down, so canvas y 0 becomes size.y, the bottom edge.
    Set({canvas.x, size.y - canvas.y}, size);
}

Vector2 Pointer::canvasPosition() {
    return ScreenToCanvas(screen_, screenSize_);
}

Vector2 Pointer::ScreenToCanvas(Vector2 screen, Vector2 screenSize) {
    return Letterbox::Fit(screenSize.x, screenSize.y).ToCanvas(screen);
}

}  // namespace sk
