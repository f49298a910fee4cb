/*
 * Turns pointer presses into button clicks, joystick axes and UI events. Down decides once what a
 * press is for, by a hit test on a fresh layout, and stores it under its pointer; Move and Up look
 * it up there and ignore pointers that have none. The joystick queries compute their result from
 * the stored points.
 */
#include "app/render/pointer_input.h"

#include <algorithm>

#include "app/render/joystick_axes.h"
#include "engine/ui/ui_events.h"

namespace sk {

PointerInput::Press* PointerInput::Find(PointerId pointer) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.pointer == pointer; });
    return it == presses_.end() ? nullptr : &*it;
}

const PointerInput::Press* PointerInput::Steering() const {
    auto it =
        std::find_if(presses_.begin(), presses_.end(), [](const Press& p) { return p.steers; });
    return it == presses_.end() ? nullptr : &*it;
}

void PointerInput::Down(PointerId pointer, Vector2 point) {
    if (Find(pointer)) {
        return;  // a second down without an up: the first press goes on
    }
    Press press{pointer, point, point, nullptr, nullptr, false};
    LayOutUi(engine_, layout_);
    const UiElement* hit = HitTest(layout_, point);
    if (hit && hit->button) {
        press.button = hit->button;
    } else {
        // Decided only here: a second finger beside a steering one never takes over, even after
        // the first lifts.
        press.steers = !Steering();
    }
    if (hit) {
        press.receiver = hit->object;  // a button may hear the press too (a draggable opener)
    }
    // Stored before the receiver runs, so its handler already sees this press as held.
    presses_.push_back(press);
    if (SceneObject* receiver = press.receiver.get()) {
        UiEvents::PointerDown(*receiver, {point, {}});
    }
}

void PointerInput::Move(PointerId pointer, Vector2 point) {
    Press* press = Find(pointer);
    if (!press) {
        return;
    }
    const Vector2 delta = point - press->last;
    press->last = point;
    if (SceneObject* receiver = press->receiver.get()) {
        UiEvents::Drag(*receiver, {point, delta});
    }
}

void PointerInput::Up(PointerId pointer, Vector2 point) {
    Press* found = Find(pointer);
    if (!found) {
        return;
    }
    // Copied because the erase invalidates `found`. The press is gone before the click's listeners
    // run, so they no longer see it as held.
    const Press press = *found;
    std::erase_if(presses_, [&](const Press& p) { return p.pointer == pointer; });
    Button* button = press.button.get();
    if (!button) {
        return;
    }
    LayOutUi(engine_, layout_);
    const UiElement* hit = HitTest(layout_, point);
    // The scene may have changed since the press, hence the new layout. Sliding off the button
    // gives no click, and the observer hears only of clicks that Click() accepted.
    if (hit && hit->button == button && button->Click() && clicked_) {
        clicked_(button->object());
    }
}

void PointerInput::Cancel(PointerId pointer) {
    std::erase_if(presses_, [&](const Press& p) { return p.pointer == pointer; });
}

std::optional<Vector2> PointerInput::dragAxes() const {
    const Press* p = Steering();
    if (!p) {
        return std::nullopt;
    }
    return DragAxes(p->origin, p->last, kJoystickRadius);
}

JoystickView PointerInput::joystick() const {
    const Press* p = Steering();
    if (!p) {
        return {};
    }
    return {true, p->origin, DragAxes(p->origin, p->last, kJoystickRadius)};
}

const Button* PointerInput::pressedButton() const {
    for (const Press& p : presses_) {
        if (const Button* b = p.button.get()) {
            return b;
        }
    }
    return nullptr;
}

}  // namespace sk
