/*
 * Turns drags, keys and stick readings into axes no longer than 1, and picks one source. The
 * functions keep no state.
 */
#include "app/render/joystick_axes.h"

#include <algorithm>
#include <cmath>

namespace sk {
namespace {

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Vector2 AtMostOne(Vector2 v) {
    const float length = Length(v);
    // Shortens along the same direction: (3, 4) becomes (0.6, 0.8).
    return length > 1 ? v * (1 / length) : v;
}

}  // namespace

Vector2 DragAxes(Vector2 origin, Vector2 current, float radius) {
    if (radius <= 0) {
        return {};
    }
    return AtMostOne((current - origin) * (1 / radius));
}

Vector2 KeyAxes(bool left, bool right, bool down, bool up) {
    const Vector2 v{static_cast<float>(right) - static_cast<float>(left),
                    static_cast<float>(up) - static_cast<float>(down)};
    const float length = Length(v);
    // Right and up give (1, 1), scaled to about (0.71, 0.71). With no net push the length is 0 and
    // must not be divided by.
    return length > 0 ? v * (1 / length) : v;
}

Vector2 StickAxes(int16_t x, int16_t y, float deadZone) {
    // -32768 reaches a little further than 32767: both ends read as a full push.
    const Vector2 raw{std::max(-1.f, x / 32767.f), -std::max(-1.f, y / 32767.f)};
    const float length = Length(raw);
    if (length <= deadZone) {
        return {};
    }
    // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. Corners can read past
    // 1, hence the min.
    const float scaled = std::min(1.f, (length - deadZone) / (1 - deadZone));
    return raw * (scaled / length);
}

Vector2 ChooseAxes(std::optional<Vector2> drag, Vector2 keys, Vector2 stick) {
    // A drag held at its origin is a zero vector but still wins over the keys.
    if (drag) {
        return *drag;
    }
    if (keys.x != 0 || keys.y != 0) {
        return keys;
    }
    return stick;
}

}  // namespace sk
