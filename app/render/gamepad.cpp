/*
 * Holds one SDL game controller at a time, reads its left stick and passes vibration requests on
 * as rumble. Handle opens and closes it as events arrive; while controller_ is null, stick reads
 * zero and requests are dropped.
 */
#include "app/render/gamepad.h"

#include "app/render/joystick_axes.h"
#include "engine/device/vibration.h"

namespace sk {
namespace {

constexpr float kDeadZone = 0.2f;
constexpr Uint16 kRumbleStrength = 0xC000;  // of 0xFFFF, both motors

}  // namespace

Gamepad::Gamepad() {
    vibration_ = Vibration::Requests().Connect([this](int ms) { Rumble(ms); });
}

Gamepad::~Gamepad() {
    // The connected lambda holds `this`, so it must go before the object does.
    Vibration::Requests().Disconnect(vibration_);
    if (controller_) {
        SDL_GameControllerClose(controller_);
    }
}

void Gamepad::Handle(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
        // In an added event `which` is a device index, as the open call wants. In a removed event
        // it is an instance id, hence the lookup above the close.
        controller_ = SDL_GameControllerOpen(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
               event.cdevice.which ==
                   SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_))) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
    }
}

Vector2 Gamepad::stick() const {
    if (!controller_) {
        return {};
    }
    return StickAxes(SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTX),
                     SDL_GameControllerGetAxis(controller_, SDL_CONTROLLER_AXIS_LEFTY), kDeadZone);
}

void Gamepad::Rumble(int milliseconds) {
    // A negative time would turn into a huge unsigned one in the cast below.
    if (controller_ && milliseconds > 0) {
        SDL_GameControllerRumble(controller_, kRumbleStrength, kRumbleStrength,
                                 static_cast<Uint32>(milliseconds));
    }
}

}  // namespace sk
