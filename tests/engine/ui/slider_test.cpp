/*
 * Sets values and ranges on a slider and checks three results together: the stored value, its
 * normalized share of the range, and the fill that shows it. The fill follows through its right
 * anchor, or through the fill amount when it carries a filled image. Range and rounding changes
 * act on the stored value at once, so the order of the setters matters in these tests.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/widget_rect.h"

namespace sk {
namespace {

class SliderTest : public ::testing::Test {
  protected:
    Engine engine;
    SceneObject* object = engine.CreateObject("bar");
    Slider* slider = object->AddComponent<Slider>();
    SceneObject* fill = engine.CreateObject("fill", &object->transform());
    WidgetRect* fillRect = fill->AddComponent<WidgetRect>();

    // Without this link the slider would have no rect to move, and the anchor checks would have
    // nothing to show.
    void SetUp() override { slider->fillRect = fillRect; }
};

// One row: the range, the rounding mode and the raw input, then the value and normalized value
// expected from them.
struct ClampCase {
    float min, max;
    bool whole;
    float set;
    float value, normalized;
};

TEST_F(SliderTest, EverySetClampsTheValueAndTheFillFollows) {
    // Normalized is (value - min) / (max - min), which also works reversed: 2.5 in 10..0 is -7.5 /
    // -10 = 0.75. With whole numbers, 0.6 in 0.5..2.5 becomes 1, and 0.5 / 2 is 0.25.
    const ClampCase cases[] = {
        {0, 1, false, 0.5f, 0.5f, 0.5f},
        {0, 1, false, -2, 0, 0},
        {0, 1, false, 3, 1, 1},
        {0, 100, false, 105, 100, 1},  // 80 + 25 on the prize screen still ends at 100
        {10, 0, false, 12, 10, 0},     // reversed: the range is still 0..10, run backwards
        {10, 0, false, 2.5f, 2.5f, 0.75f},
        {10, 0, false, -1, 0, 1},
        {5, 5, false, 7, 5, 0},  // equal ends: the one value, fill empty
        {5, 5, false, 3, 5, 0},
        {0, 10, true, 2.5f, 2, 0.2f},  // whole numbers round halves to even
        {0, 10, true, 3.5f, 4, 0.4f},
        {0, 10, true, 12.7f, 10, 1},
        {0.5f, 2.5f, true, 0.6f, 1, 0.25f},
        {0.5f, 2.5f, true, 0.4f, 0.5f, 0},  // rounds to 0, then clamped back into the range
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.min << ".." << c.max << " whole "
                                        << c.whole << " set " << c.set);
        // Switched off first, so the previous row's rounding plays no part while the ends change.
        // The value is set last, since each new end may clamp what the previous row left.
        slider->setWholeNumbers(false);
        slider->setMinValue(c.min);
        slider->setMaxValue(c.max);
        slider->setWholeNumbers(c.whole);
        slider->setValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.value);
        EXPECT_FLOAT_EQ(slider->normalizedValue(), c.normalized);
        EXPECT_FLOAT_EQ(fillRect->anchorMax.x, c.normalized);
    }
}

TEST_F(SliderTest, TheFillGrowsFromTheBarsLeftEdge) {
    // A 400 x 40 bar on a screen canvas, the fill stretched over it.
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->AddComponent<Canvas>()->StandOnScreen();
    object->transform().SetParent(&canvas->transform(), false);
    object->AddComponent<WidgetRect>()->sizeDelta = {400, 40};
    fillRect->SetAnchors({0, 0}, {1, 1});
    // With the anchors at the bar's corners and no extra size, the fill covers exactly the part of
    // the bar between its anchors.
    fillRect->sizeDelta = {};
    fillRect->setAnchoredPosition({});
    // Grows and then shrinks, so the left edge is checked in both directions.
    for (float value : {0.25f, 1.f, 0.5f}) {
        SCOPED_TRACE(value);
        slider->setValue(value);
        const Rect shown = fillRect->canvasRect();
        // The bar is centred on a 1080 x 1920 canvas: 540 - 200 = 340 across and 960 - 20 = 940
        // up.
        EXPECT_FLOAT_EQ(shown.min.x, 340);
        EXPECT_FLOAT_EQ(shown.size.x, 400 * value);
        EXPECT_FLOAT_EQ(shown.min.y, 940);
    }
}

TEST_F(SliderTest, ChangingTheRangeReclampsAndTheClampedValueStays) {
    slider->setMaxValue(100);
    slider->setValue(80);
    slider->setMaxValue(50);
    EXPECT_FLOAT_EQ(slider->value(), 50);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 1);
    slider->setMaxValue(200);  // the 80 is not remembered
    EXPECT_FLOAT_EQ(slider->value(), 50);
    // The value is still 50, now out of 200.
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.25f);
    // Raising the minimum past the value pushes the value up with it.
    slider->setMinValue(60);
    EXPECT_FLOAT_EQ(slider->value(), 60);

    slider->setValue(61.6f);
    // Rounds the value already held, without a new setValue.
    slider->setWholeNumbers(true);
    EXPECT_FLOAT_EQ(slider->value(), 62);
}

TEST_F(SliderTest, NaNIsRefusedAndLosesNothing) {
    slider->setValue(0.4f);
    // NaN compares false with everything, so a plain clamp could let it through; the value and
    // both ends must refuse it.
    slider->setValue(NAN);
    slider->setMinValue(NAN);
    slider->setMaxValue(NAN);
    EXPECT_FLOAT_EQ(slider->value(), 0.4f);
    EXPECT_FLOAT_EQ(slider->minValue(), 0);
    EXPECT_FLOAT_EQ(slider->maxValue(), 1);
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 0.4f);
}

TEST_F(SliderTest, AFilledFillImageTakesTheValueAsItsFillAmount) {
    Image* image = fill->AddComponent<Image>();
    image->type = ImageType::Filled;
    slider->setMaxValue(100);
    slider->setValue(25);
    EXPECT_EQ(slider->fillImage(), image);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
    // The rect stays full width: narrowing it as well would cut the picture twice, to a quarter of
    // a quarter.
    EXPECT_FLOAT_EQ(fillRect->anchorMax.x, 1);
}

TEST_F(SliderTest, ASliderBuiltDormantShowsItsValueOnceLive) {
    // A loaded scene sets fields before the slider comes to life.
    SceneObject* root = engine.CreateDormant("loaded");
    Slider* loaded = root->AddComponent<Slider>();
    loaded->setValue(0.3f);
    WidgetRect* rect = engine.CreateDormant("fill", &root->transform())->AddComponent<WidgetRect>();
    loaded->fillRect = rect;
    // Still the rect's own initial anchor: a dormant slider does not touch its fill.
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.5f);
    engine.BringToLife(*root);
    // Coming to life applies the value set earlier, although the fill was assigned after it.
    EXPECT_FLOAT_EQ(rect->anchorMax.x, 0.3f);
}

}  // namespace
}  // namespace sk
