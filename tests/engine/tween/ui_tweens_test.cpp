/*
 * Runs label fades and slider tweens through the shared tween fixture and checks what the widgets
 * hold afterwards. The slider tween goes through the slider's own value, so its clamping shows in
 * the result. Destroying a widget ends its tween without a completion call.
 */
#include <algorithm>
#include <vector>

#include "engine/tween/ui_tweens.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "tests/engine/tween/tween_fixture.h"

namespace sk {
namespace {

class UiTweensTest : public TweenTest {
  protected:
    Text* label = engine.CreateObject("label")->AddComponent<Text>();
    Slider* slider = engine.CreateObject("slider")->AddComponent<Slider>();
};

TEST_F(UiTweensTest, AZeroLengthFadeMakesTheLabelOpaqueInTheNextFrame) {
    label->color = {0.5f, 0.6f, 0.7f, 0.2f};
    DoFade(*label, 1, 0);
    Frames(1);
    EXPECT_EQ(label->color, Color(0.5f, 0.6f, 0.7f, 1));
}

TEST_F(UiTweensTest, AFadeStartsFromTheAlphaAtItsFirstUpdate) {
    label->color.a = 1;
    DoFade(*label, 0, 1).SetEase(Ease::Linear);
    label->color.a = 0.5f;
    Frames(25);
    // Half of 0.5. Starting from the alpha at the call, 1, would give 0.5 here.
    EXPECT_NEAR(label->color.a, 0.25f, 1e-5);
    Frames(25);
    EXPECT_EQ(label->color.a, 0);
}

TEST_F(UiTweensTest, ASliderValueTweenReportsEachValueAndEndsOnIt) {
    slider->setMaxValue(100);
    slider->setValue(50);
    std::vector<float> seen;
    // The callback runs after the new value is set, so even the first entry is already above 50.
    DoValue(*slider, 75, 1).OnUpdate([this, &seen] { seen.push_back(slider->value()); });
    Frames(50);
    ASSERT_EQ(seen.size(), 50u);
    EXPECT_GT(seen.front(), 50);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_EQ(slider->value(), 75);
}

TEST_F(UiTweensTest, PastTheRangeTheSliderHoldsItsMaximum) {
    slider->setMaxValue(100);
    slider->setValue(80);
    DoValue(*slider, 105, 1);
    Frames(50);
    EXPECT_EQ(slider->value(), 100);
}

TEST_F(UiTweensTest, WidgetTweensDieWithTheirWidget) {
    int completions = 0;
    DoFade(*label, 0, 1).OnComplete([&completions] { ++completions; });
    DoValue(*slider, 1, 1).OnComplete([&completions] { ++completions; });
    Frames(5);
    engine.Destroy(&label->object());
    // Removes just the component, while the label goes with its whole object; both ways must end
    // the tween.
    engine.Destroy(slider);
    // Longer than either tween's one second, so a surviving tween would have completed by now.
    Frames(60);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace sk
