/*
 * Feeds hand-built SDL events to the input layer and checks what reaches a button, the joystick
 * and the shared pointer. Mouse events carry window pixels and finger events fractions of the
 * window, both with y counted downward; they end as canvas units with y counted upward. The
 * joystick changes only when Steer is called after the events.
 */
#include "app/render/input.h"

#include <gtest/gtest.h>

#include "engine/input/on_screen_joystick.h"
#include "engine/input/pointer.h"
#include "tests/render/ui_fixture.h"

namespace sk {
namespace {

// The default 540 x 960 window shows the canvas at half size with no bars.
class InputTest : public UiFixture, public ::testing::Test {
  protected:
    Button* start = ButtonWidget("start", canvas, {0, -500}, {600, 180});
    OnScreenJoystick* joystick = engine.CreateObject("stick")->AddComponent<OnScreenJoystick>();
    int clicks = 0;
    Input input{engine};
    const Vector2 window{540, 960};
    const Letterbox box = Letterbox::Fit(540, 960);

    void SetUp() override {
        start->onClick.AddListener([this] { ++clicks; });
    }

    // Motion and button events use different members of the SDL union, so the type decides which
    // one is filled. `which` tells a real mouse from SDL's copy of a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, bool captured = false) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.which = which;
        } else {
            e.button.x = x;
            e.button.y = y;
            e.button.which = which;
            e.button.button = SDL_BUTTON_LEFT;
        }
        input.Handle(e, box, window, captured);
    }

    void Finger(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        // One fixed id makes the down, motion and up events belong to the same touch.
        e.tfinger.fingerId = 3;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.Handle(e, box, window, false);
    }
};

// The button's centre is canvas (540, 460): window (270, 730), y counted from the top.
TEST_F(InputTest, AClickInWindowCoordinatesPressesTheButtonUnderIt) {
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 730);
    Mouse(SDL_MOUSEBUTTONUP, 270, 730);
    EXPECT_EQ(clicks, 1);
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 230);  // mirrored about the middle: nothing there
    Mouse(SDL_MOUSEBUTTONUP, 270, 230);
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TouchSteersTheLiveJoystickAndItsPretendMouseIsIgnored) {
    // SDL's mouse copy of a touch comes first: taken, it would steer to the top instead.
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 240, SDL_TOUCH_MOUSEID);
    Finger(SDL_FINGERDOWN, 0.5f, 0.25f);
    Mouse(SDL_MOUSEMOTION, 270, 0, SDL_TOUCH_MOUSEID);
    // The canvas is 1920 units high, so 75 / 1920 of the window is 75 units; y shrinks upward,
    // hence the subtraction.
    Finger(SDL_FINGERMOTION, 0.5f, 0.25f - 75.f / 1920);  // 75 canvas units up
    input.Steer(false);
    EXPECT_NEAR(joystick->Horizontal(), 0, 1e-4);
    EXPECT_NEAR(joystick->Vertical(), 75 / kJoystickRadius, 1e-3);

    Finger(SDL_FINGERUP, 0.5f, 0.2f);
    input.Steer(false);
    EXPECT_EQ(joystick->Vertical(), 0);
}

TEST_F(InputTest, MouseAndFingersMoveThePointerOfTheMoment) {
    // The pointer's state is static and outlasts a test, so it is reset first.
    Pointer::SetCanvasPosition({});
    Mouse(SDL_MOUSEMOTION, 270, 730);
    EXPECT_EQ(Pointer::screenPosition(), Vector2(270, 730));
    EXPECT_EQ(Pointer::canvasPosition(), Vector2(540, 460));
    Mouse(SDL_MOUSEMOTION, 0, 0, SDL_TOUCH_MOUSEID);  // a touch's pretend mouse: not taken
    EXPECT_EQ(Pointer::canvasPosition(), Vector2(540, 460));
    Finger(SDL_FINGERDOWN, 0.25f, 0.5f);
    EXPECT_EQ(Pointer::screenPosition(), Vector2(135, 480));
    // Window (135, 480) doubles to x = 270, and y = (960 - 480) * 2 = 960.
    EXPECT_EQ(Pointer::canvasPosition(), Vector2(270, 960));
}

TEST_F(InputTest, APressTheInspectorTakesIsNotTheGames) {
    Mouse(SDL_MOUSEBUTTONDOWN, 270, 730, 0, true);
    // The release is not captured, yet without a press of its own it must not count as a click.
    Mouse(SDL_MOUSEBUTTONUP, 270, 730);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace sk
