/*
 * Fits the canvas into windows of several shapes and checks the scale, the bars and the mapping
 * between window and canvas points. Most of the numbers come from the 1000 x 960 window, where the
 * canvas covers x from 230 to 770.
 */
#include "engine/ui/letterbox.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(LetterboxTest, FitsTheWholeCanvasCentredWithBarsOnTheSpareSides) {
    // The smaller of the two ratios wins. For 1000 x 960 on a 1080 x 1920 canvas these are 0.93
    // and 0.5; at 0.5 the canvas is 540 wide, and the spare 460 splits into two bars of 230.
    const struct {
        float width, height;
        float scale;
        Vector2 origin;
    } cases[] = {
        {540, 960, 0.5f, {0, 0}},     // the default window: no bars
        {1000, 960, 0.5f, {230, 0}},  // wide: bars left and right
        {540, 1200, 0.5f, {0, 120}},  // tall: bars above and below
        {2160, 3840, 2, {0, 0}},      // a big screen scales up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const Letterbox box = Letterbox::Fit(c.width, c.height);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_FLOAT_EQ(box.origin.x, c.origin.x);
        EXPECT_FLOAT_EQ(box.origin.y, c.origin.y);
    }
}

TEST(LetterboxTest, CanvasBottomLeftIsTheBoxsLowerLeftCornerInWindowSpace) {
    const Letterbox box = Letterbox::Fit(1000, 960);
    const Vector2 bottomLeft = box.ToWindow({0, 0});
    const Vector2 topRight = box.ToWindow(Canvas::kReferenceSize);
    EXPECT_FLOAT_EQ(bottomLeft.x, 230);
    EXPECT_FLOAT_EQ(bottomLeft.y, 960);  // window y grows downward
    EXPECT_FLOAT_EQ(topRight.x, 770);
    EXPECT_FLOAT_EQ(topRight.y, 0);

    // Off-centre on both axes, so a swapped or unflipped axis shows: it maps to (380, 210) in the
    // window.
    const Vector2 p{300, 1500};
    const Vector2 back = box.ToCanvas(box.ToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
}

TEST(LetterboxTest, BarsAreOutsideTheCanvas) {
    const Letterbox box = Letterbox::Fit(1000, 960);
    EXPECT_TRUE(box.Contains({500, 480}));
    EXPECT_FALSE(box.Contains({100, 480}));  // left bar
    EXPECT_FALSE(box.Contains({900, 480}));  // right bar
}

TEST(LetterboxTest, AnEmptyWindowHasNoCanvas) {
    const Letterbox box = Letterbox::Fit(0, 0);
    EXPECT_EQ(box.scale, 0);
    // With scale 0 there is no canvas, so even the origin point is outside.
    EXPECT_FALSE(box.Contains({0, 0}));
}

}  // namespace
}  // namespace sk
