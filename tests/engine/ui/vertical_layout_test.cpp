/*
 * Lays out a small feed through whole engine frames and checks where its children land on the
 * canvas and how large they become.
 */
#include "engine/ui/vertical_layout.h"

#include <gtest/gtest.h>

#include "engine/scene/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_rect.h"

namespace sk {
namespace {

TEST(VerticalLayoutTest, StacksActiveChildrenFromTheTopKeepingTheirHeights) {
    Engine engine;
    SceneObject* canvas = engine.CreateObject("canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* feed = engine.CreateObject("feed", &canvas->transform());
    WidgetRect* area = feed->AddComponent<WidgetRect>();
    area->sizeDelta = {400, 300};
    area->setAnchoredPosition({0, 500});  // top edge at 960 + 500 + 150
    feed->AddComponent<VerticalLayout>()->spacing = 10;
    auto item = [&](float height, bool active = true) {
        SceneObject* o = engine.CreateObject("item", &feed->transform());
        WidgetRect* r = o->AddComponent<WidgetRect>();
        r->sizeDelta = {50, height};
        o->SetActive(active);
        return r;
    };
    WidgetRect* first = item(60);
    // The inactive item stands between the two active ones: were it given a place, the second
    // would sit another 510 lower, its 500 height plus one spacing of 10.
    WidgetRect* hidden = item(500, false);
    WidgetRect* second = item(40);
    engine.Frame(0.02f);
    // The area's left edge is 540 - 400 / 2 = 340 and its top 1610, so a 60-tall item starts at
    // 1550.
    EXPECT_EQ(first->canvasRect().min, Vector2(340, 1550));
    EXPECT_EQ(first->canvasRect().size, Vector2(400, 60));
    EXPECT_EQ(second->canvasRect().min, Vector2(340, 1500));  // 60 + 10 below the top
    EXPECT_EQ(second->canvasRect().size, Vector2(400, 40));
    EXPECT_EQ(hidden->sizeDelta, Vector2(50, 500));  // left alone
    engine.Frame(0.02f);
    EXPECT_EQ(second->canvasRect().min, Vector2(340, 1500));  // stable once placed
}

}  // namespace
}  // namespace sk
