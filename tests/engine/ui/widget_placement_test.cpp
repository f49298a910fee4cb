// Widgets built from files start where their anchored positions put them; from then on their
// transforms say where they are.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/clone.h"
#include "engine/content/content.h"
#include "engine/scene/engine.h"
#include "engine/scene/paths.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_rect.h"
#include "tests/engine/content/content_test_types.h"

namespace sk::test {
namespace {

using ::testing::IsEmpty;

// A screen canvas with a score counter pinned 200 left of and 110 below its top-right corner,
// a group without a rect, and a label in the world outside any canvas.
constexpr const char* kScene = R"({"objects": [
    {"name": "Hud", "components": [{"type": "Canvas"}], "children": [
        {"name": "Score", "components": [{"type": "WidgetRect", "anchorMin": [1, 1],
          "anchorMax": [1, 1], "anchoredPosition": [-200, -110], "sizeDelta": [320, 110]}]},
        {"name": "Group", "transform": {"position": [0, -400, 0]}, "children": [
            {"name": "Fill", "components": [{"type": "WidgetRect", "anchorMin": [0, 0],
              "anchorMax": [1, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 30],
              "sizeDelta": [0, 50]}]}]}]},
    {"name": "Label", "transform": {"position": [1, 2, 3]},
     "components": [{"type": "WidgetRect", "anchoredPosition": [40, 40]}]}]})";

// A coin icon whose anchored position is 10 right of its parent's centre.
constexpr const char* kCoin = R"({"name": "Coin",
    "components": [{"type": "WidgetRect", "anchoredPosition": [10, 0], "sizeDelta": [60, 60]}]})";

class WidgetPlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_THAT(
            LoadErrors({{"scenes/a.json", kScene}, {"templates/coin.json", kCoin}}, &content),
            IsEmpty());
        content->Install(engine);
        engine.LoadSceneNow(0);
    }

    Transform& At(std::string_view path) { return FindByPath(engine, path)->transform(); }

    std::unique_ptr<Content> content;
    Engine engine;
};

TEST_F(WidgetPlacementTest, AFileGivesTheRestingPlaceAndTheTransformCarriesIt) {
    // The canvas stands on the reference's centre, so world positions are canvas units.
    EXPECT_EQ(At("Hud").position(), Vector3(540, 960, 0));
    EXPECT_EQ(At("Hud/Score").position(), Vector3(880, 1810, 0));
    EXPECT_EQ(At("Hud/Score").localPosition(), Vector3(340, 850, 0));
    // Under a plain object the rect is its parent's, seen from where the object stands.
    EXPECT_EQ(At("Hud/Group/Fill").position(), Vector3(540, 30, 0));
    const Rect fill = At("Hud/Group/Fill").object().GetComponent<WidgetRect>()->canvasRect();
    EXPECT_EQ(fill.min, Vector2(0, 30));
    EXPECT_EQ(fill.size, Vector2(1080, 50));
    // A label out in the world keeps the position its transform was given.
    EXPECT_EQ(At("Label").position(), Vector3(1, 2, 3));
}

TEST_F(WidgetPlacementTest, ClonesOfATemplateRestUnderTheirParentCopiesOfLiveOnesStayPut) {
    ContentErrors errors;
    ObjectTemplate* coin = content->FindTemplate("coin", errors);
    ASSERT_TRUE(coin);
    SceneObject* fresh = Clone(*coin, &At("Hud/Score"));
    EXPECT_EQ(fresh->transform().position(), Vector3(890, 1810, 0));

    // A coin that has flown somewhere and is copied beside it: the copy starts where the coin
    // is now, not back at the anchored place.
    fresh->transform().setPosition({100, 200, 0});
    SceneObject* copy = Clone(*fresh, &At("Hud/Score"));
    EXPECT_EQ(copy->transform().position(), Vector3(100, 200, 0));

    // Placed at a point in the canvas, as the money flight does: the point wins.
    SceneObject* placed = Clone(*coin, {300, 400, 0}, Quaternion::identity(), &At("Hud/Score"));
    EXPECT_EQ(placed->transform().position(), Vector3(300, 400, 0));
}

}  // namespace
}  // namespace sk::test
