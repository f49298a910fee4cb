/*
 * Fits a canvas into a window at one scale, centred, and converts points between canvas y up and
 * window y down.
 */
#include "engine/ui/letterbox.h"

#include <algorithm>

namespace sk {

Letterbox Letterbox::Fit(float width, float height, Vector2 canvas) {
    Letterbox box;
    box.canvas = canvas;
    // The tighter side wins: a 1080 by 1080 window and a 1080 by 1920 canvas give min(1, 0.5625).
    box.scale = std::max(0.f, std::min(width / canvas.x, height / canvas.y));
    const Vector2 used = box.size();
    box.origin = {(width - used.x) / 2, (height - used.y) / 2};
    return box;
}

Vector2 Letterbox::ToWindow(Vector2 p) const {
    return {origin.x + p.x * scale, origin.y + (canvas.y - p.y) * scale};
}

Vector2 Letterbox::ToCanvas(Vector2 p) const {
    if (scale <= 0) {
        return {};
    }
    return {(p.x - origin.x) / scale, canvas.y - (p.y - origin.y) / scale};
}

bool Letterbox::Contains(Vector2 p) const {
    const Vector2 c = ToCanvas(p);
    // ToCanvas returns (0, 0) at zero scale, which would pass the bounds without the scale test.
    return scale > 0 && c.x >= 0 && c.y >= 0 && c.x <= canvas.x && c.y <= canvas.y;
}

}  // namespace sk
