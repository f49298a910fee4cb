#include "engine/input/on_screen_joystick.h"

#include <cmath>
#include <vector>

namespace sk {
namespace {

// Enabled joysticks in enable order. Every joystick leaves through OnDisabled before it is
// destroyed, and Refs read empty after any engine, so the list never holds a stale entry.
std::vector<Ref<OnScreenJoystick>>& Enabled() {
    static std::vector<Ref<OnScreenJoystick>> enabled;
    return enabled;
}

float Axis(float v) {
    return std::isnan(v) ? 0.f : Clamp(v, -1.f, 1.f);
}

}  // namespace

void OnScreenJoystick::SetAxes(float horizontal, float vertical) {
    horizontal_ = Axis(horizontal);
    vertical_ = Axis(vertical);
}

OnScreenJoystick* OnScreenJoystick::Live() {
    auto& enabled = Enabled();
    for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {
        if (OnScreenJoystick* j = it->get()) {
            return j;
        }
    }
    return nullptr;
}

void OnScreenJoystick::OnEnabled() {
    Enabled().emplace_back(this);
}

void OnScreenJoystick::OnDisabled() {
    std::erase_if(Enabled(),
                  [this](const Ref<OnScreenJoystick>& j) { return j.handle() == handle(); });
    SetAxes(0, 0);
}

}  // namespace sk
