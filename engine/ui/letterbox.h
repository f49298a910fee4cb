// Where the 1080 x 1920 canvas reference sits in a window: scaled to fit whole, centred, with
// bars on the two sides that are left over. Window space has its origin at the top-left
// corner and y down (SDL and ImGui); canvas space has it at the bottom-left and y up.
#pragma once

#include "engine/core/math.h"
#include "engine/ui/canvas.h"

namespace sk {

struct Letterbox {
    Vector2 canvas = Canvas::kReferenceSize;  // canvas units fitted
    Vector2 origin;                           // window position of the canvas's top-left corner
    float scale = 0;  // window units per canvas unit [> 0 for a non-empty window]

    // The canvas fitted into a window of `width` x `height` (pixels or points: the same
    // units come out).
    static Letterbox Fit(float width, float height, Vector2 canvas = Canvas::kReferenceSize);

    Vector2 size() const { return canvas * scale; }
    Vector2 ToWindow(Vector2 canvasPoint) const;
    Vector2 ToCanvas(Vector2 windowPoint) const;
    bool Contains(Vector2 windowPoint) const;
};

}  // namespace sk
