// Presses of the mouse and of fingers, in reference canvas units. A press that begins on a
// button holds it and clicks it when it lifts over it again; any other press drags the
// joystick from where it began (the first such press steers). The pointer-down and drag
// receivers under a press get its events as well.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/render/joystick_axes.h"
#include "app/render/ui_layout.h"
#include "engine/scene/engine.h"

namespace sk {

enum class PointerKind { Mouse, Touch };

struct PointerId {
    PointerKind kind = PointerKind::Mouse;
    int64_t id = 0;  // the finger; 0 for the mouse
    friend bool operator==(const PointerId&, const PointerId&) = default;
};

class PointerInput {
  public:
    explicit PointerInput(const Engine& engine) : engine_(engine) {}

    void Down(PointerId pointer, Vector2 point);
    void Move(PointerId pointer, Vector2 point);
    void Up(PointerId pointer, Vector2 point);
    // Every press ends without a click (the window lost focus).
    void CancelAll() { presses_.clear(); }
    // This pointer's press ends without a click.
    void Cancel(PointerId pointer);
    const Engine& engine() const { return engine_; }

    // The steering press's axes; nullopt while none steers.
    std::optional<Vector2> dragAxes() const;
    JoystickView joystick() const;
    // The button a press holds (and would click), or null.
    const Button* pressedButton() const;
    // Told of every click a press makes, after the button's listeners ran (a recording).
    void ObserveClicks(std::function<void(const SceneObject&)> observer) {
        clicked_ = std::move(observer);
    }

  private:
    struct Press {
        PointerId pointer;
        Vector2 origin, last;
        Ref<Button> button;
        Ref<SceneObject> receiver;
        bool steers = false;
    };

    Press* Find(PointerId pointer);
    const Press* Steering() const;

    const Engine& engine_;
    UiLayout layout_;  // scratch: laid out afresh for each press, as the scene stands then
    std::vector<Press> presses_;
    std::function<void(const SceneObject&)> clicked_;
};

}  // namespace sk
