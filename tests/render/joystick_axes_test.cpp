/*
 * Checks the functions that turn a drag, keys or a stick into a pair of axes, and the one that
 * chooses between these sources. Results have y pointing up and, in these cases, a length of at
 * most 1.
 */
#include "app/render/joystick_axes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sk {
namespace {

void ExpectAxes(Vector2 got, Vector2 expected) {
    EXPECT_NEAR(got.x, expected.x, 1e-4);
    EXPECT_NEAR(got.y, expected.y, 1e-4);
}

TEST(JoystickAxesTest, DragTiltsByDistanceOverTheRadiusUpToOne) {
    const struct {
        Vector2 to;
        Vector2 axes;
    } cases[] = {
        {{100, 100}, {0, 0}},
        {{175, 100}, {0.5f, 0}},
        {{100, 25}, {0, -0.5f}},
        {{400, 100}, {1, 0}},                // past the reach: full tilt
        {{400, 400}, {0.70711f, 0.70711f}},  // a long diagonal keeps its direction
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << "," << c.to.y);
        // With a radius of 150, a drag from x = 100 to 175 gives 75 / 150 = 0.5. The drag to (400,
        // 400) is about 424 long and is cut to length 1.
        ExpectAxes(DragAxes({100, 100}, c.to, 150), c.axes);
    }
}

TEST(JoystickAxesTest, KeysCancelInPairsAndDiagonalsAreUnitLength) {
    const struct {
        bool left, right, down, up;
        Vector2 axes;
    } cases[] = {
        {false, false, false, false, {0, 0}},
        {true, false, false, false, {-1, 0}},
        {false, false, false, true, {0, 1}},
        {true, true, false, false, {0, 0}},
        {false, true, false, true, {0.70711f, 0.70711f}},
        {true, true, true, false, {0, -1}},
    };
    for (const auto& c : cases) {
        ExpectAxes(KeyAxes(c.left, c.right, c.down, c.up), c.axes);
    }
}

TEST(JoystickAxesTest, StickIsUpPositiveWithARescaledDeadZone) {
    ExpectAxes(StickAxes(0, -32768, 0.2f), {0, 1});  // pushed away: up
    ExpectAxes(StickAxes(32767, 0, 0.2f), {1, 0});
    // 6000 / 32767 is about 0.18, just under 0.2.
    ExpectAxes(StickAxes(6000, 0, 0.2f), {0, 0});  // inside the dead zone
    // Halfway between the dead zone's edge and a full push reads as half.
    ExpectAxes(StickAxes(static_cast<int16_t>(0.6f * 32767), 0, 0.2f), {0.5f, 0});
}

TEST(JoystickAxesTest, DragOutranksKeysWhichOutrankTheStick) {
    // The weak drag beats a full key press: rank decides, not size. Keys at zero give way to the
    // stick.
    ExpectAxes(ChooseAxes(Vector2{0.2f, 0}, {1, 0}, {0, 1}), {0.2f, 0});
    ExpectAxes(ChooseAxes(std::nullopt, {-1, 0}, {0, 1}), {-1, 0});
    ExpectAxes(ChooseAxes(std::nullopt, {0, 0}, {0, 1}), {0, 1});
}

}  // namespace
}  // namespace sk
