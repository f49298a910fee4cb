// A script's presses made the way a finger makes them: at the widget's place on screen,
// through the window's layout and hit test and the window's own pointer input.
#pragma once

#include "app/render/pointer_input.h"
#include "app/render/ui_layout.h"
#include "app/sim/script_runner.h"

namespace sk {

class ScreenPresses final : public ScriptPresses {
  public:
    explicit ScreenPresses(PointerInput& pointer) : pointer_(pointer) {}

    // Down and up at the widget's middle: a button clicks if it can.
    std::string Click(SceneObject& object) override;
    // Down at the widget's middle, then the press is let go without a click.
    std::string PointerDown(SceneObject& object) override;

  private:
    bool Place(SceneObject& object, Vector2* point, std::string* problem);

    static constexpr PointerId kScriptPointer{PointerKind::Touch, -1};

    PointerInput& pointer_;
    UiLayout layout_;
};

}  // namespace sk
