/*
 * Checks how the on-screen joystick reports its axes and which joystick the static Live() picks.
 * The fixture gives each test its own engine, and joysticks are components on that engine's
 * objects, so the tests steer them by activating, enabling and destroying.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input/on_screen_joystick.h"
#include "engine/scene/engine.h"

namespace sk {
namespace {

class JoystickTest : public ::testing::Test {
  protected:
    Engine engine;

    OnScreenJoystick* NewJoystick() {
        return engine.CreateObject("joystick")->AddComponent<OnScreenJoystick>();
    }
};

TEST_F(JoystickTest, EachAxisIsClampedOnItsOwn) {
    OnScreenJoystick* j = NewJoystick();
    struct Case {
        float x, y;
        Vector2 expected;
    } cases[] = {
        {0.3f, -0.6f, {0.3f, -0.6f}}, {1.f, -1.f, {1, -1}},   {2.5f, 0.5f, {1, 0.5f}},
        {-7, -1.01f, {-1, -1}},       {NAN, 0.4f, {0, 0.4f}}, {INFINITY, -INFINITY, {1, -1}},
    };
    // NaN reads as 0 and an infinity as the nearest limit, without touching the other axis: (NAN,
    // 0.4) gives (0, 0.4).
    for (const Case& c : cases) {
        j->SetAxes(c.x, c.y);
        EXPECT_EQ(j->Horizontal(), c.expected.x) << c.x << ", " << c.y;
        EXPECT_EQ(j->Vertical(), c.expected.y) << c.x << ", " << c.y;
        EXPECT_EQ(j->Direction().x, c.expected.x);
        EXPECT_EQ(j->Direction().y, c.expected.y);
    }
}

TEST_F(JoystickTest, TheLiveJoystickIsTheEnabledOneEnabledLast) {
    // Live() is static, so null here also needs joysticks of earlier tests to have gone with their
    // engines.
    EXPECT_EQ(OnScreenJoystick::Live(), nullptr);
    OnScreenJoystick* a = NewJoystick();
    OnScreenJoystick* b = NewJoystick();
    EXPECT_EQ(OnScreenJoystick::Live(), b);
    b->object().SetActive(false);
    EXPECT_EQ(OnScreenJoystick::Live(), a);
    b->object().SetActive(true);
    EXPECT_EQ(OnScreenJoystick::Live(), b);
    engine.Destroy(&b->object());
    // The frame gives Destroy time to finish; Live() is not required to change before it.
    engine.Frame(0.02f);
    EXPECT_EQ(OnScreenJoystick::Live(), a);
    a->setEnabled(false);
    EXPECT_EQ(OnScreenJoystick::Live(), nullptr);
}

TEST_F(JoystickTest, SwitchingItOffLetsGo) {
    OnScreenJoystick* j = NewJoystick();
    j->SetAxes(0.8f, -0.2f);
    j->object().SetActive(false);
    j->object().SetActive(true);
    EXPECT_EQ(j->Horizontal(), 0);
    EXPECT_EQ(j->Vertical(), 0);
}

}  // namespace
}  // namespace sk
