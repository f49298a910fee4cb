/*
 * Checks how a widget's rect follows from its anchors, pivot, size and offset, first against a
 * bare parent rect and then on a standing canvas. The canvas tests share a small tree, hud over
 * bar over icon, whose anchored positions become transform positions during set-up. They then
 * move, turn or scale transforms, or put a plain object in between, and read the results back in
 * canvas units.
 */
#include "engine/ui/widget_rect.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "tests/engine/ui/expect_rect.h"

namespace sk {
namespace {

TEST(WidgetRectTest, RestsInItsParentRectByAnchorsPivotAndOffset) {
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, offset;
        Vector2 min, size;
    };
    // The parent is given as corner and size, so it spans 100 to 500 across and 200 to 1000 up.
    // The pinned case anchors at (100, 1000), its offset takes the pivot to (110, 980), and 30 of
    // height below that gives a corner at (110, 950).
    const Rect parent{{100, 200}, {400, 800}};
    const Case cases[] = {
        {"centred by default",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 100},
         {},
         {250, 550},
         {100, 100}},
        {"top-left pinned, 10 right, 20 down",
         {0, 1},
         {0, 1},
         {0, 1},
         {50, 30},
         {10, -20},
         {110, 950},
         {50, 30}},
        {"stretched, 20 cut from each side",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -40},
         {},
         {120, 220},
         {360, 760}},
        {"bottom half, pivot on the bottom edge",
         {0, 0},
         {1, 0.5f},
         {0.5f, 0},
         {0, 0},
         {0, 5},
         {100, 205},
         {400, 400}},
    };
    Engine engine;
    WidgetRect* r = engine.CreateObject("r")->AddComponent<WidgetRect>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        r->anchorMin = c.anchorMin;
        r->anchorMax = c.anchorMax;
        r->pivot = c.pivot;
        r->sizeDelta = c.sizeDelta;
        ExpectRect(r->RectIn(parent, c.offset), c.min, c.size);
        // Its own frame has the pivot at the origin.
        const Rect local = r->LocalRectIn(parent);
        // The local rect leaves out the offset, so it is added here. For the pinned case: (0, -30)
        // + (100, 1000) + (10, -20) = (110, 950).
        EXPECT_EQ(local.min + r->AnchorPoint(parent) + c.offset, c.min);
    }
}

class WidgetOnCanvasTest : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, and each object here is created from
    // the ones above it, so the order must stay.
    Engine engine;
    SceneObject* hud = engine.CreateObject("hud");
    Canvas* canvas = hud->AddComponent<Canvas>();
    SceneObject* bar = engine.CreateObject("bar", &hud->transform());
    WidgetRect* barRect = bar->AddComponent<WidgetRect>();
    SceneObject* icon = engine.CreateObject("icon", &bar->transform());
    WidgetRect* iconRect = icon->AddComponent<WidgetRect>();

    void SetUp() override {
        canvas->StandOnScreen();
        // A strip across the top, 200 tall, and an 80-unit icon 40 right of its centre.
        barRect->anchorMin = {0, 1};
        barRect->anchorMax = {1, 1};
        barRect->pivot = {0.5f, 1};
        barRect->sizeDelta = {0, 200};
        barRect->setAnchoredPosition({});
        iconRect->sizeDelta = {80, 80};
        iconRect->setAnchoredPosition({40, 0});
    }
};

TEST_F(WidgetOnCanvasTest, ItsTransformIsItsPlaceAndWorldPositionsAreCanvasUnits) {
    ExpectRect(barRect->canvasRect(), {0, 1720}, {1080, 200});
    ExpectRect(iconRect->canvasRect(), {540, 1780}, {80, 80});
    // The bar's pivot is its top edge's middle; the icon's is its centre.
    EXPECT_EQ(bar->transform().localPosition(), Vector3(0, 960, 0));
    // The local position runs from pivot to pivot: the bar's is at (540, 1920), the icon's at
    // (580, 1820).
    EXPECT_EQ(icon->transform().localPosition(), Vector3(40, -100, 0));
    EXPECT_EQ(icon->transform().position(), Vector3(580, 1820, 0));
    EXPECT_EQ(canvas->CanvasPointOf(icon->transform().position()), Vector2(580, 1820));
    EXPECT_EQ(iconRect->anchoredPosition(), Vector2(40, 0));

    // Moving the transform is moving the widget, children and all.
    bar->transform().setPosition({540, 300, 0});
    // The anchor is still the canvas's top edge, so the offset is 300 - 1920 = -1620.
    EXPECT_EQ(barRect->anchoredPosition(), Vector2(0, -1620));
    ExpectRect(barRect->canvasRect(), {0, 100}, {1080, 200});
    ExpectRect(iconRect->canvasRect(), {540, 160}, {80, 80});
}

// A quarter turn takes a local point (x, y) to (-y, x). The bar's box, -540 to 540 across and -200
// to 0 up, becomes 0 to 200 across and -540 to 540 up.
TEST_F(WidgetOnCanvasTest, ATweenMovesTurnsAndScalesTheWidgetAndItsChildren) {
    Tween::Move(bar->transform(), {540, 1000, 0}, 1.f);
    Tween::Rotate(bar->transform(), {0, 0, 90}, 1.f);
    Tween::Scale(icon->transform(), {0.5f, 0.5f, 1}, 1.f);
    // Sixty frames of 0.02 make 1.2 seconds, past the end of the one-second tweens.
    for (int i = 0; i < 60; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_EQ(bar->transform().position(), Vector3(540, 1000, 0));
    // Turned a quarter about its pivot: 200 wide to the left of it, 1080 tall about it.
    ExpectRect(barRect->canvasRect(), {540, 460}, {200, 1080});
    // The icon stood 40 right of and 100 below the pivot: now 100 right and 40 up of it.
    EXPECT_EQ(icon->transform().position(), Vector3(640, 1040, 0));
    // Half of 80 is 40, kept about the centre: 640 - 20 = 620 and 1040 - 20 = 1020.
    ExpectRect(iconRect->canvasRect(), {620, 1020}, {40, 40});
}

TEST_F(WidgetOnCanvasTest, CanvasPointsAndWorldPointsAreOneAnotherInverse) {
    // The last point lies outside the canvas, since the mapping must not clamp.
    const Vector2 points[] = {{0, 0}, {540, 960}, {1080, 1920}, {-30, 2500}};
    for (RenderMode mode : {RenderMode::ScreenSpace, RenderMode::WorldSpace}) {
        canvas->renderMode = mode;
        hud->transform().setPosition({3, -7, 2});
        for (Vector2 p : points) {
            EXPECT_EQ(canvas->CanvasPointOf(canvas->WorldPointOf(p)), p);
        }
    }
}

TEST_F(WidgetOnCanvasTest, APlainObjectBetweenPassesItsParentsRectOn) {
    SceneObject* group = engine.CreateObject("group", &bar->transform());
    // If this shift leaked into the child's rect, its left edge would be at 100 and not 0.
    group->transform().setLocalPosition({100, 0, 0});
    WidgetRect* fill = engine.CreateObject("fill", &group->transform())->AddComponent<WidgetRect>();
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {};
    fill->setAnchoredPosition({});
    ExpectRect(fill->canvasRect(), {0, 1720}, {1080, 200});
}

}  // namespace
}  // namespace sk
