#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_rect.h"

namespace sk {
namespace {

void ExpectRect(const Rect& r, Vector2 min, Vector2 size) {
    EXPECT_FLOAT_EQ(r.min.x, min.x);
    EXPECT_FLOAT_EQ(r.min.y, min.y);
    EXPECT_FLOAT_EQ(r.size.x, size.x);
    EXPECT_FLOAT_EQ(r.size.y, size.y);
}

TEST(WidgetRectTest, PlacesItselfInItsParentRect) {
    Engine engine;
    WidgetRect* r = engine.CreateObject("r")->AddComponent<WidgetRect>();
    const Rect parent{{100, 200}, {400, 800}};

    // Default: 100 x 100 centred on the parent's centre.
    ExpectRect(r->RectIn(parent), {250, 550}, {100, 100});

    // Top-left corner pinned, moved 10 right and 20 down.
    r->anchorMin = r->anchorMax = {0, 1};
    r->pivot = {0, 1};
    r->anchoredPosition = {10, -20};
    r->sizeDelta = {50, 30};
    ExpectRect(r->RectIn(parent), {110, 950}, {50, 30});

    // Stretched with 20 units cut from each side.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->pivot = {0.5f, 0.5f};
    r->anchoredPosition = {};
    r->sizeDelta = {-40, -40};
    ExpectRect(r->RectIn(parent), {120, 220}, {360, 760});

    // Stretched across the bottom half, pivot on the bottom edge.
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 0.5f};
    r->pivot = {0.5f, 0};
    r->sizeDelta = {0, 0};
    r->anchoredPosition = {0, 5};
    ExpectRect(r->RectIn(parent), {100, 205}, {400, 400});
}

TEST(WidgetRectTest, CanvasRectsNestFromTheReferenceScreen) {
    Engine engine;
    SceneObject* hud = engine.CreateObject("hud");
    hud->AddComponent<Canvas>();
    hud->AddComponent<WidgetRect>()->sizeDelta = {1, 1};  // a screen canvas ignores its own
    ExpectRect(hud->GetComponent<WidgetRect>()->canvasRect(), {0, 0}, Canvas::kReferenceSize);

    SceneObject* bar = engine.CreateObject("bar", &hud->transform());
    WidgetRect* barRect = bar->AddComponent<WidgetRect>();
    barRect->anchorMin = {0, 1};
    barRect->anchorMax = {1, 1};
    barRect->pivot = {0.5f, 1};
    barRect->sizeDelta = {0, 200};
    ExpectRect(barRect->canvasRect(), {0, 1720}, {1080, 200});

    WidgetRect* icon = engine.CreateObject("icon", &bar->transform())->AddComponent<WidgetRect>();
    icon->sizeDelta = {80, 80};
    ExpectRect(icon->canvasRect(), {500, 1780}, {80, 80});
    // Game code places widgets by their pivot in canvas space, whatever their anchors.
    barRect->anchoredPosition = {0, -300};
    EXPECT_EQ(barRect->canvasPosition(), Vector2(540, 1620));
    barRect->setCanvasPosition({540, 100});
    EXPECT_EQ(barRect->canvasPosition(), Vector2(540, 100));
    ExpectRect(barRect->canvasRect(), {0, -100}, {1080, 200});
    ExpectRect(icon->canvasRect(), {500, -40}, {80, 80});  // children go with it
    barRect->anchoredPosition = {0, 0};

    // A world-space canvas is its own rect around its pivot.
    hud->GetComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    hud->GetComponent<WidgetRect>()->sizeDelta = {200, 100};
    ExpectRect(barRect->canvasRect(), {-100, -150}, {200, 200});
}

}  // namespace
}  // namespace sk
