/*
 * Checks the mapping from screen pixels, y down, to a 1080 x 1920 canvas, y up, scaled to fit and
 * centred between bars. The pointer's position is static and outlasts a test, so a test that reads
 * it sets it first.
 */
#include "engine/input/pointer.h"

#include <gtest/gtest.h>

#include <limits>

namespace sk {
namespace {

TEST(PointerTest, ScreenPixelsBecomeReferenceCanvasUnits) {
    const struct {
        const char* what;
        Vector2 screenSize, screen, canvas;
    } cases[] = {
        {"a screen of the reference's size, top-left", {1080, 1920}, {0, 0}, {0, 1920}},
        {"half size: twice the units, y up", {540, 960}, {270, 730}, {540, 460}},
        {"landscape: bars left and right", {1920, 1080}, {960, 540}, {540, 960}},
        {"landscape, the canvas's left edge", {1920, 1080}, {656.25f, 1080}, {0, 0}},
        {"tall phone: bars above and below", {1080, 2400}, {540, 240}, {540, 1920}},
        {"off the canvas, in a bar", {1920, 1080}, {0, 0}, {-1166.6667f, 1920}},
    };
    // At 1920 x 1080 the scale is 1080 / 1920 = 0.5625 and the canvas 607.5 pixels wide, leaving
    // bars of 656.25; pixel x 0 becomes -656.25 / 0.5625 = -1166.67.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 got = Pointer::ScreenToCanvas(c.screen, c.screenSize);
        EXPECT_NEAR(got.x, c.canvas.x, 1e-3);
        EXPECT_NEAR(got.y, c.canvas.y, 1e-3);
    }
    EXPECT_EQ(Pointer::ScreenToCanvas({10, 10}, {0, 0}), Vector2(0, 0));  // no screen
}

TEST(PointerTest, SetByTheScreenOrByCanvasUnitsReadsBackInBoth) {
    Pointer::Set({480, 270}, {1920, 1080});
    EXPECT_EQ(Pointer::screenPosition(), Vector2(480, 270));
    EXPECT_EQ(Pointer::screenSize(), Vector2(1920, 1080));
    const Vector2 canvas = Pointer::canvasPosition();
    EXPECT_NEAR(canvas.x, -313.3333f, 1e-3);
    EXPECT_NEAR(canvas.y, 1440, 1e-3);

    Pointer::SetCanvasPosition({540, 1820});
    // These are pixels of a 1080 x 1920 screen, 1920 - 1820 = 100; the landscape size set above
    // would give (960, 56.25).
    EXPECT_EQ(Pointer::screenPosition(), Vector2(540, 100));
    EXPECT_EQ(Pointer::canvasPosition(), Vector2(540, 1820));
}

TEST(PointerTest, APositionThatIsNotANumberLeavesThePointerWhereItWas) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    Pointer::SetCanvasPosition({100, 200});
    // One bad component drops the whole call: {0, nan} must not move x to 0.
    Pointer::Set({nan, 5}, {1080, 1920});
    Pointer::Set({5, 5}, {inf, 1920});
    Pointer::SetCanvasPosition({0, nan});
    EXPECT_EQ(Pointer::canvasPosition(), Vector2(100, 200));
}

}  // namespace
}  // namespace sk
