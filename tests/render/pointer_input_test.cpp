#include "app/render/pointer_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/pointer_event.h"
#include "tests/render/ui_fixture.h"

namespace sk {
namespace {

class Pad : public Component, public IPointerDownHandler, public IDragHandler {
  public:
    std::vector<PointerEvent> downs, drags;
    void OnPointerDown(const PointerEvent& e) override { downs.push_back(e); }
    void OnDrag(const PointerEvent& e) override { drags.push_back(e); }
};

constexpr PointerId kMouse{PointerKind::Mouse, 0};
constexpr PointerId kFinger{PointerKind::Touch, 7};

// A start button in the middle of the screen over a pad that fills its lower half.
class PointerInputTest : public UiFixture, public ::testing::Test {
  protected:
    Pad* pad = Widget("pad", canvas, {0, -480}, {1080, 960})->AddComponent<Pad>();
    Button* start = ButtonWidget("start", canvas, {0, 0}, {400, 200});
    int clicks = 0;
    PointerInput input{engine};
    const Vector2 onStart{540, 960};
    const Vector2 offStart{200, 300};  // on the pad

    void SetUp() override {
        start->onClick.AddListener([this] { ++clicks; });
    }
};

TEST_F(PointerInputTest, AButtonFiresWhenThePressLiftsOverIt) {
    input.Down(kMouse, onStart);
    EXPECT_EQ(input.pressedButton(), start);
    EXPECT_EQ(clicks, 0);
    input.Move(kMouse, onStart + Vector2{150, 0});
    input.Up(kMouse, onStart + Vector2{150, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(input.pressedButton(), nullptr);

    input.Down(kMouse, onStart);
    input.Up(kMouse, offStart);  // slid off before lifting: no click
    input.Down(kFinger, offStart);
    input.Up(kFinger, onStart);  // began elsewhere: no click either
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInputTest, AButtonThatCannotBePressedHoldsThePressButNeverFires) {
    start->interactable = false;
    input.Down(kMouse, onStart);
    EXPECT_FALSE(input.dragAxes());    // still a button: no steering from it
    EXPECT_EQ(pad->downs.size(), 0u);  // nor does the pad under it hear the press
    input.Up(kMouse, onStart);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerInputTest, ADragOffTheButtonsSteersFromWhereItBegan) {
    input.Down(kFinger, offStart);
    input.Move(kFinger, offStart + Vector2{75, 0});
    ASSERT_TRUE(input.dragAxes());
    EXPECT_NEAR(input.dragAxes()->x, 75 / kJoystickRadius, 1e-5);
    EXPECT_NEAR(input.dragAxes()->y, 0, 1e-5);
    const JoystickView view = input.joystick();
    EXPECT_TRUE(view.shown);
    EXPECT_FLOAT_EQ(view.origin.x, offStart.x);

    // A second finger presses the button meanwhile: the first goes on steering.
    input.Down(kMouse, onStart);
    input.Up(kMouse, onStart);
    EXPECT_EQ(clicks, 1);
    ASSERT_TRUE(input.dragAxes());
    EXPECT_NEAR(input.dragAxes()->x, 75 / kJoystickRadius, 1e-5);

    input.Up(kFinger, offStart);
    EXPECT_FALSE(input.dragAxes());
    EXPECT_FALSE(input.joystick().shown);
}

TEST_F(PointerInputTest, AReceiverGetsThePressAndItsDragsWithTheirDeltas) {
    input.Down(kMouse, offStart);
    input.Move(kMouse, offStart + Vector2{10, 30});
    input.Move(kMouse, offStart + Vector2{15, 30});
    input.Up(kMouse, offStart);
    ASSERT_EQ(pad->downs.size(), 1u);
    EXPECT_FLOAT_EQ(pad->downs[0].position.x, offStart.x);
    ASSERT_EQ(pad->drags.size(), 2u);
    EXPECT_FLOAT_EQ(pad->drags[0].delta.y, 30);
    EXPECT_FLOAT_EQ(pad->drags[1].delta.x, 5);
    EXPECT_FLOAT_EQ(pad->drags[1].delta.y, 0);

    input.Down(kMouse, onStart);  // the button is over the pad: the pad hears nothing
    EXPECT_EQ(pad->downs.size(), 1u);
}

TEST_F(PointerInputTest, AButtonThatTakesPointerEventsHearsThePressAndStillClicks) {
    Pad* onButton = start->object().AddComponent<Pad>();
    input.Down(kMouse, onStart);
    input.Move(kMouse, onStart + Vector2{20, 0});
    input.Up(kMouse, onStart + Vector2{20, 0});
    EXPECT_EQ(onButton->downs.size(), 1u);
    EXPECT_EQ(onButton->drags.size(), 1u);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(pad->downs.size(), 0u);
}

}  // namespace
}  // namespace sk
