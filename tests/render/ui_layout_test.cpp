#include "app/render/ui_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/expect_rect.h"
#include "tests/render/ui_fixture.h"

namespace sk {
namespace {

const UiElement* ElementOf(const UiLayout& layout, const SceneObject* object) {
    for (const UiCanvas& c : layout.screen) {
        for (const UiElement& e : c.elements) {
            if (e.object == object) {
                return &e;
            }
        }
    }
    return nullptr;
}

class UiLayoutTest : public UiFixture, public ::testing::Test {
  protected:
    UiLayout layout;
};

TEST_F(UiLayoutTest, CanvasesGoBySortingOrderAndWidgetsParentFirstInSiblingOrder) {
    SceneObject* top = MakeCanvas("Top", 5);
    Widget("a", top, {}, {10, 10})->AddComponent<Image>();
    SceneObject* panel = Widget("panel", canvas, {}, {500, 500});
    panel->AddComponent<Image>();
    Widget("first", panel, {}, {10, 10})->AddComponent<Image>();
    Widget("second", panel, {}, {10, 10})->AddComponent<Image>();
    Widget("bare", panel, {}, {10, 10});  // carries nothing: not an element

    LayOutUi(engine, layout);
    ASSERT_EQ(layout.screen.size(), 2u);
    EXPECT_EQ(layout.screen[0].canvas->object().name(), "Canvas");
    EXPECT_EQ(layout.screen[1].canvas->object().name(), "Top");
    const auto& elements = layout.screen[0].elements;
    ASSERT_EQ(elements.size(), 3u);
    EXPECT_EQ(elements[0].object->name(), "panel");
    EXPECT_EQ(elements[1].object->name(), "first");
    EXPECT_EQ(elements[2].object->name(), "second");
}

TEST_F(UiLayoutTest, ScaleShrinksAWidgetAndItsChildrenAboutItsPivot) {
    SceneObject* panel = Widget("panel", canvas, {}, {400, 400});
    panel->AddComponent<Image>();
    panel->transform().setLocalScale({0.5f, 0.5f, 1});
    SceneObject* child = Widget("child", panel, {100, 0}, {100, 100});
    child->AddComponent<Image>();

    LayOutUi(engine, layout);
    ExpectRect(ElementOf(layout, panel)->rect, {440, 860}, {200, 200});
    const UiElement* c = ElementOf(layout, child);
    ExpectRect(c->rect, {565, 935}, {50, 50});
    EXPECT_FLOAT_EQ(c->scale.y, 0.5f);
}

TEST_F(UiLayoutTest, AParticleRootInsideACanvasIsDrawnThereWhileSwitchedOn) {
    SceneObject* glow = Widget("glow", canvas, {200, 300}, {50, 50});
    UIParticle* root = glow->AddComponent<UIParticle>();
    LayOutUi(engine, layout);
    const UiElement* e = ElementOf(layout, glow);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->particles, root);

    root->setEnabled(false);
    LayOutUi(engine, layout);
    EXPECT_EQ(ElementOf(layout, glow), nullptr);
}

TEST_F(UiLayoutTest, InactiveObjectsAndSwitchedOffCanvasesShowNothing) {
    SceneObject* hidden = Widget("hidden", canvas, {}, {10, 10});
    hidden->AddComponent<Image>();
    Widget("under", hidden, {}, {10, 10})->AddComponent<Image>();
    hidden->SetActive(false);
    SceneObject* off = MakeCanvas("Off", 1);
    Widget("b", off, {}, {10, 10})->AddComponent<Image>();
    off->GetComponent<Canvas>()->setEnabled(false);
    SceneObject* plain = Widget("plain", canvas, {}, {10, 10});
    plain->AddComponent<Image>()->setEnabled(false);

    LayOutUi(engine, layout);
    ASSERT_EQ(layout.screen.size(), 1u);
    EXPECT_TRUE(layout.screen[0].elements.empty());
}

// Five rows of 100, 10 apart, seen through a 300-tall viewport centred on the screen.
class ScrollLayoutTest : public UiLayoutTest {
  protected:
    ScrollView* view = nullptr;
    std::vector<SceneObject*> rows;

    void SetUp() override {
        SceneObject* list = Widget("list", canvas, {}, {600, 300});
        view = list->AddComponent<ScrollView>();
        view->viewportSize = {600, 300};
        view->spacing = 10;
        SceneObject* content = Widget("content", list, {}, {0, 0});
        view->content = content->GetComponent<WidgetRect>();
        for (int i = 0; i < 5; ++i) {
            SceneObject* row = Widget("row", content, {0, 999}, {600, 100});
            row->AddComponent<Image>();
            rows.push_back(row);
        }
    }
};

TEST_F(ScrollLayoutTest, RowsStackFromTheViewportTopAndMoveWithThePosition) {
    LayOutUi(engine, layout);
    // The list places the rows down its length, whatever their own height offset.
    ExpectRect(ElementOf(layout, rows[0])->rect, {240, 1010}, {600, 100});
    ExpectRect(ElementOf(layout, rows[1])->rect, {240, 900}, {600, 100});
    ExpectRect(ElementOf(layout, rows[4])->clip, {240, 810}, {600, 300});

    // Without row 1 the list is 430 tall and moves 130; at the bottom it has moved all of it.
    rows[1]->SetActive(false);
    view->setVerticalNormalizedPosition(0);
    LayOutUi(engine, layout);
    EXPECT_EQ(ElementOf(layout, rows[1]), nullptr);
    ExpectRect(ElementOf(layout, rows[0])->rect, {240, 1140}, {600, 100});
    ExpectRect(ElementOf(layout, rows[2])->rect, {240, 1030}, {600, 100});
}

TEST_F(ScrollLayoutTest, ARowOutsideTheViewportIsNotHit) {
    rows[4]->AddComponent<Button>();  // at 570..670: below the viewport's 810
    rows[0]->AddComponent<Button>();
    LayOutUi(engine, layout);
    EXPECT_EQ(HitTest(layout, {540, 620}), nullptr);
    ASSERT_NE(HitTest(layout, {540, 1050}), nullptr);
    EXPECT_EQ(HitTest(layout, {540, 1050})->object, rows[0]);
}

TEST_F(UiLayoutTest, HitTestTakesTheTopmostButtonOrReceiver) {
    Button* under = ButtonWidget("under", canvas, {}, {400, 400});
    Button* over = ButtonWidget("over", canvas, {100, 0}, {400, 400});
    SceneObject* low = MakeCanvas("Low", -1);
    ButtonWidget("low", low, {-150, 0}, {100, 100});
    Widget("picture", canvas, {0, -100}, {100, 100})->AddComponent<Image>();

    LayOutUi(engine, layout);
    const struct {
        Vector2 at;
        const Button* expected;
    } cases[] = {
        {{400, 960}, under},  // only the lower one reaches here
        {{600, 960}, over},   // both: the later sibling is on top
        {{390, 960}, under},  // a lower canvas loses, though it came later in the scene
        {{540, 860}, over},   // a plain image is not a target: the button below it is hit
        {{540, 300}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
        const UiElement* hit = HitTest(layout, c.at);
        EXPECT_EQ(hit ? hit->button : nullptr, c.expected);
    }
}

// A 400 x 100 bar turned a quarter about its pivot, 100 above the screen's centre, with a
// 100-unit button hung 150 along its length; the window hits what it draws.
TEST_F(UiLayoutTest, TurnedAndScaledWidgetsAreHitInsideTheirPosedRectsChildrenAlike) {
    Button* bar = ButtonWidget("bar", canvas, {0, 100}, {400, 100});
    bar->transform().setLocalEulerAngles({0, 0, 90});
    Button* end = ButtonWidget("end", &bar->object(), {150, 0}, {100, 100});

    LayOutUi(engine, layout);
    ExpectRect(ElementOf(layout, &bar->object())->rect, {490, 860}, {100, 400});
    ExpectRect(ElementOf(layout, &end->object())->rect, {490, 1160}, {100, 100});
    const struct {
        const char* what;
        Vector2 at;
        const Button* expected;
    } turned[] = {
        {"along the turned bar", {540, 900}, bar},
        {"where the unturned bar would reach", {700, 1060}, nullptr},
        {"the child, carried round with it", {540, 1210}, end},
        {"where the child stood before the turn", {690, 1060}, nullptr},
    };
    for (const auto& c : turned) {
        SCOPED_TRACE(c.what);
        const UiElement* hit = HitTest(layout, c.at);
        EXPECT_EQ(hit ? hit->button : nullptr, c.expected);
    }

    // Half size about its pivot: the bar shrinks to 200 long and its child comes with it.
    bar->transform().setLocalScale({0.5f, 0.5f, 1});
    LayOutUi(engine, layout);
    // The bar spans 960..1160 up the screen; the child, 50 tall, centres 75 above its middle.
    EXPECT_EQ(HitTest(layout, {540, 1100})->button, bar);
    EXPECT_EQ(HitTest(layout, {540, 1145})->button, end);
    EXPECT_EQ(HitTest(layout, {540, 1170}), nullptr);
    EXPECT_EQ(HitTest(layout, {540, 950}), nullptr);

    // Scaled to nothing on one axis: drawn as a line, pressed nowhere, its child neither.
    bar->transform().setLocalScale({1, 0, 1});
    LayOutUi(engine, layout);
    for (Vector2 at : {Vector2{540, 1060}, Vector2{540, 1210}, Vector2{540, 1060.0001f}}) {
        EXPECT_EQ(HitTest(layout, at), nullptr);
    }
}

TEST_F(UiLayoutTest, WorldCanvasesAndLooseLabelsStandAtTheirObjects) {
    SceneObject* world = engine.CreateObject("overhead");
    world->transform().setPosition({1, 2, 3});
    world->transform().setLocalScale({2, 2, 2});
    world->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
    Widget("bar", world, {0, 50}, {100, 20})->AddComponent<Image>();
    SceneObject* label = engine.CreateObject("label");
    label->transform().setPosition({-1, 0, 0});
    label->AddComponent<Text>()->setText("hi");

    LayOutUi(engine, layout);
    ASSERT_EQ(layout.world.size(), 2u);
    const UiCanvas& canvasLayer = layout.world[0];
    EXPECT_FLOAT_EQ(canvasLayer.worldOrigin.z, 3);
    EXPECT_FLOAT_EQ(canvasLayer.worldUnitsPerCanvasUnit, 2 * kWorldUnitsPerCanvasUnit);
    ASSERT_EQ(canvasLayer.elements.size(), 1u);
    ExpectRect(canvasLayer.elements[0].rect, {-50, 40}, {100, 20});
    EXPECT_EQ(layout.world[1].canvas, nullptr);
    EXPECT_FLOAT_EQ(layout.world[1].worldOrigin.x, -1);
    EXPECT_EQ(HitTest(layout, {540, 960}), nullptr);  // world canvases take no presses
}

}  // namespace
}  // namespace sk
