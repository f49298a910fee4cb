/*
 * Routes SDL events to the pointer and the gamepad, and once per frame turns their state into
 * joystick axes. Handle converts window positions to canvas positions through the letterbox and
 * updates pointer_ or gamepad_. Steer reads what those events left behind, so a frame's events
 * should be handled before it is called.
 */
#include "app/render/input.h"

#include "app/render/joystick_axes.h"
#include "engine/input/on_screen_joystick.h"
#include "engine/input/pointer.h"

namespace sk {
namespace {

constexpr PointerId kMouse{PointerKind::Mouse, 0};

// SDL's finger id keeps the fingers apart, so each one's down, move and up share one PointerId.
PointerId Finger(const SDL_TouchFingerEvent& e) {
    return {PointerKind::Touch, static_cast<int64_t>(e.fingerId)};
}

}  // namespace

void Input::Handle(const SDL_Event& e, const Letterbox& box, Vector2 windowSize,
                   bool mouseCaptured) {
    // Touch arrives twice, as fingers and as a pretend mouse: the fingers are taken.
    // Each position also becomes the pointer of the moment, for what follows it.
    auto mouseAt = [&](int x, int y) {
        const Vector2 at{static_cast<float>(x), static_cast<float>(y)};
        Pointer::Set(at, windowSize);
        return box.ToCanvas(at);
    };
    auto fingerAt = [&](const SDL_TouchFingerEvent& f) {
        // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide is
        // 400.
        const Vector2 at{f.x * windowSize.x, f.y * windowSize.y};
        Pointer::Set(at, windowSize);
        return box.ToCanvas(at);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                !mouseCaptured) {
                pointer_.Down(kMouse, mouseAt(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Moves and releases are not held back by mouseCaptured. A drag that began in the game
            // goes on, and ends, even over the inspector.
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                pointer_.Move(kMouse, mouseAt(e.motion.x, e.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                pointer_.Up(kMouse, mouseAt(e.button.x, e.button.y));
            }
            break;
        case SDL_FINGERDOWN:
            pointer_.Down(Finger(e.tfinger), fingerAt(e.tfinger));
            break;
        case SDL_FINGERMOTION:
            pointer_.Move(Finger(e.tfinger), fingerAt(e.tfinger));
            break;
        case SDL_FINGERUP:
            pointer_.Up(Finger(e.tfinger), fingerAt(e.tfinger));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // The release may go to another window, so without this a held drag would keep
                // steering.
                pointer_.CancelAll();
            }
            break;
        default:
            gamepad_.Handle(e);
            break;
    }
}

void Input::Steer(bool keysCaptured) {
    OnScreenJoystick* joystick = OnScreenJoystick::Live();
    if (!joystick) {
        return;
    }
    // Stays zero when the keyboard is captured, which lets the stick through in ChooseAxes.
    Vector2 keys;
    if (!keysCaptured) {
        const Uint8* down = SDL_GetKeyboardState(nullptr);
        // Scancodes name places on the keyboard, so the WASD block stays where it is on other
        // layouts.
        keys = KeyAxes(down[SDL_SCANCODE_A] || down[SDL_SCANCODE_LEFT],
                       down[SDL_SCANCODE_D] || down[SDL_SCANCODE_RIGHT],
                       down[SDL_SCANCODE_S] || down[SDL_SCANCODE_DOWN],
                       down[SDL_SCANCODE_W] || down[SDL_SCANCODE_UP]);
    }
    const Vector2 axes = ChooseAxes(pointer_.dragAxes(), keys, gamepad_.stick());
    // Set even when the axes are zero: that is what centres the joystick after a release.
    joystick->SetAxes(axes.x, axes.y);
}

}  // namespace sk
