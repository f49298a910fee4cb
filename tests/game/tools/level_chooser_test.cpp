/*
 * Drives a panel that lists the build's scenes as buttons and loads the one pressed. A tap on the
 * opener clones a button per scene, shows the menu and hides the opener; the close button or a
 * scene load reverses this and destroys the clones. Build must run before a test touches the
 * panel, since it wires the objects together and takes the engine past the first scene load, which
 * would close an open panel. Destroyed buttons are counted after a further frame, when they have
 * left the list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_events.h"
#include "game/flow/ui_manager.h"
#include "game/tools/debug_controller.h"
#include "game/tools/debug_menu.h"
#include "game/tools/debug_scene_management.h"
#include "tests/game/flow/flow_fixture.h"
#include "tests/game/presentation/template_content.h"

namespace skirmish {
namespace {

const char* kLevelButton = R"({"name": "LevelButton", "components": [{"type": "Button"}],
    "children": [{"name": "Label", "components": [{"type": "Text"}]}]})";
// Has a Text but no Button, so no working level button can come from it.
const char* kLabelOnly = R"({"name": "Broken", "components": [{"type": "Text"}]})";

// The start-up root of a five-scene build, kept across loads: the flow manager, the tester
// panel's controller, its opener and its menu (a close button, then a list whose first child
// holds the level buttons). Scene 1 is loaded by the flow manager's first frame.
class LevelChooserTest : public test::FlowTest {
  protected:
    // The defaults give a working panel with the opener at the origin. Tests pass another template
    // to make opening fail, or a position to rest the opener elsewhere.
    void Build(const char* buttonTemplate = "level_button", sk::Vector3 openerAt = {}) {
        for (int i = 0; i < 5; ++i) {
            engine.scenes().Add({"scene" + std::to_string(i), [](sk::Engine&) {}});
        }
        // Done before the root exists, so none of the components below sees this load.
        engine.LoadSceneNow(0);
        // Dormant until the references below are set, so no component wakes with them missing.
        root = engine.CreateDormant("Canvas");
        flow = root->AddComponent<UIManager>();
        controller = root->AddComponent<DebugController>();
        sk::SceneObject* openerObject = engine.CreateObject("Opener", &root->transform());
        openerObject->AddComponent<sk::Button>();
        opener = openerObject->AddComponent<DebugSceneManagement>();
        openerObject->transform().setPosition(openerAt);
        sk::SceneObject* menuObject = engine.CreateObject("Menu", &root->transform());
        menu = menuObject->AddComponent<DebugMenu>();
        sk::SceneObject* close = engine.CreateObject("Close", &menuObject->transform());
        closeButton = close->AddComponent<sk::Button>();
        sk::SceneObject* list = engine.CreateObject("List", &menuObject->transform());
        holder = engine.CreateObject("Content", &list->transform());
        // The closed state: the menu hidden and the opener left visible.
        menuObject->SetActive(false);

        opener->buttonPrefab = test::FindTemplate(*content, buttonTemplate);
        opener->contentObject = holder;
        controller->debugScene = opener;
        controller->debugMenu = menu;
        flow->closeDebugButtonPanel = close;
        flow->_debugController = controller;
        engine.BringToLife(*root);
        engine.Frame(0.02f);
        engine.Frame(0.02f);  // the first frame's scene load has been delivered
    }

    // A tap on the opener after it moved by `moved` since the pointer went down.
    void Tap(sk::Vector2 moved = {}) {
        sk::SceneObject& o = opener->object();
        // The opener moves between the down and the drag, so startPos and endPos end up `moved`
        // apart, and Clicked judges that distance. The pointer data stays empty because the
        // opener's own position is what counts.
        sk::UiEvents::PointerDown(o, {});
        o.transform().setPosition(o.transform().position() + sk::Vector3{moved.x, moved.y, 0});
        sk::UiEvents::Drag(o, {});
        opener->Clicked();
    }

    // Reads the holder's children and not controller->items, which keeps entries for buttons
    // already destroyed.
    std::vector<sk::SceneObject*> LevelButtons() const {
        std::vector<sk::SceneObject*> buttons;
        for (sk::Transform* child : holder->transform().children()) {
            buttons.push_back(&child->object());
        }
        return buttons;
    }

    // Open means both that the menu is shown and that the opener is hidden. A false result does
    // not tell which half failed, so the loading test checks the opener as well.
    bool MenuOpen() const { return menu->object().activeSelf() && !opener->object().activeSelf(); }

    std::unique_ptr<sk::Content> content =
        test::TemplateContent({{"level_button", kLevelButton}, {"label_only", kLabelOnly}});
    sk::SceneObject* root = nullptr;
    sk::SceneObject* holder = nullptr;
    UIManager* flow = nullptr;
    DebugController* controller = nullptr;
    DebugSceneManagement* opener = nullptr;
    DebugMenu* menu = nullptr;
    sk::Button* closeButton = nullptr;
};

TEST_F(LevelChooserTest, ATapListsOneButtonPerSceneNumberedFromOne) {
    Build();
    // The list is filled by the tap, not when the canvas wakes.
    EXPECT_TRUE(controller->items.empty());
    Tap();
    EXPECT_TRUE(MenuOpen());
    const std::vector<sk::SceneObject*> buttons = LevelButtons();
    ASSERT_EQ(buttons.size(), 5u);
    for (size_t k = 0; k < buttons.size(); ++k) {
        const sk::Text* label = buttons[k]->GetComponentInChildren<sk::Text>();
        ASSERT_NE(label, nullptr);
        // Labels count from one and scene indexes from zero, so index 0 reads "Level 1" and index
        // 4 reads "Level 5".
        EXPECT_EQ(label->text(), "Level " + std::to_string(k + 1));
        EXPECT_EQ(controller->items[k].get(), buttons[k]);
    }
}

TEST_F(LevelChooserTest, TheThirdButtonLoadsIndexTwoSetsTheLevelWithoutStoringItAndCloses) {
    Build();
    ASSERT_EQ(engine.activeSceneIndex(), 1);
    Tap();
    ASSERT_EQ(LevelButtons().size(), 5u);
    // This button is labelled "Level 3". The level it sets is the scene index, 2, and not the
    // number on the label.
    ASSERT_TRUE(LevelButtons()[2]->GetComponent<sk::Button>()->Click());
    EXPECT_EQ(flow->currentLevel, 2);
    EXPECT_TRUE(MenuOpen());  // the load takes effect at the end of the frame
    engine.Frame(0.02f);
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_EQ(flow->currentLevel, 2);
    // The stored level is still 1, so a jump from this panel changes the running level only.
    EXPECT_EQ(store().GetInt("Level"), 1);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(opener->object().activeSelf());
    engine.Frame(0.02f);  // the closing's destruction ends with the next frame
    EXPECT_TRUE(LevelButtons().empty());
}

// One tap: how far the opener moves before the click, and whether the panel should then open.
struct MoveCase {
    const char* name;
    sk::Vector2 moved;
    bool opens;
};

TEST_F(LevelChooserTest, ATapAfterTheOpenerMovedFifteenUnitsOrMoreDoesNotOpen) {
    // The limit applies to the straight-line distance and excludes 15 itself: 14.9 opens, while
    // (9, 12) gives √(81 + 144) = 15 and does not, though neither part reaches 15. The last row
    // shows that downward movement counts too.
    const MoveCase cases[] = {
        {"stayed", {0, 0}, true},           {"nudged", {14.9f, 0}, true},
        {"fifteen across", {15, 0}, false}, {"fifteen diagonally", {9, 12}, false},
        {"far down", {0, -300}, false},
    };
    Build();
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The opener is not put back between rows. After the second it rests at x = 14.9 and the
        // third starts from there, so the start must be recorded afresh at each pointer down.
        Tap(c.moved);
        EXPECT_EQ(MenuOpen(), c.opens);
        EXPECT_EQ(LevelButtons().size(), c.opens ? 5u : 0u);
        EXPECT_FLOAT_EQ(opener->endPos.x - opener->startPos.x, c.moved.x);
        // Runs whether or not the panel opened, and the frame after it lets the buttons go, so the
        // next row counts from zero.
        controller->CloseDebug();
        engine.Frame(0.02f);
    }
}

TEST_F(LevelChooserTest, AClickWithoutAPointerDownOpensFromWhereTheOpenerRests) {
    Build("level_button", {540, 1870, 0});  // far from the canvas's corner
    // No pointer down has set a start. Measured from the origin, the opener at (540, 1870) would
    // seem to have moved far more than 15 units and the click would be refused.
    opener->Clicked();
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(LevelButtons().size(), 5u);
}

TEST_F(LevelChooserTest, TheCloseButtonDestroysTheListAndReopeningMakesAFreshSet) {
    Build();
    Tap();
    // These pointers dangle once the frame below has run. After that the vector serves only for
    // its size.
    const std::vector<sk::SceneObject*> first = LevelButtons();
    ASSERT_TRUE(closeButton->Click());
    EXPECT_FALSE(MenuOpen());
    engine.Frame(0.02f);
    EXPECT_TRUE(LevelButtons().empty());
    for (size_t k = 0; k < first.size(); ++k) {
        EXPECT_FALSE(controller->items[k]);  // the entries stay, their buttons are gone
    }

    Tap();
    EXPECT_TRUE(MenuOpen());
    const std::vector<sk::SceneObject*> second = LevelButtons();
    ASSERT_EQ(second.size(), 5u);
    // Five dead entries from the first opening and five live ones from the second; reopening does
    // not clear out the old ones.
    EXPECT_EQ(controller->items.size(), 10u);
    EXPECT_EQ(second.front()->GetComponentInChildren<sk::Text>()->text(), "Level 1");
}

TEST_F(LevelChooserTest, ClearingTheListDestroysItsButtonsAndKeepsTheEntries) {
    Build();
    Tap();
    controller->ClearList();
    engine.Frame(0.02f);
    EXPECT_TRUE(LevelButtons().empty());
    ASSERT_EQ(controller->items.size(), 5u);
    EXPECT_FALSE(controller->items.front());
    EXPECT_TRUE(MenuOpen());  // clearing is not closing
}

TEST_F(LevelChooserTest, AnySceneLoadClosesAnOpenPanel) {
    Build();
    Tap();
    // Asked of the engine directly and not through a level button, so the closing must be a
    // response to the load itself.
    engine.LoadScene(4);
    engine.Frame(0.02f);
    EXPECT_EQ(engine.activeSceneIndex(), 4);
    EXPECT_FALSE(MenuOpen());
    engine.Frame(0.02f);
    EXPECT_TRUE(LevelButtons().empty());
}

TEST_F(LevelChooserTest, ATemplateWithoutAButtonLeavesThePanelClosedAndEmpty) {
    Build("label_only");
    // Opening gives up without recording an item or showing the menu. The frame that follows gives
    // a clone made on the way time to be destroyed before the children are counted.
    Tap();
    engine.Frame(0.02f);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(LevelButtons().empty());
    EXPECT_TRUE(controller->items.empty());
}

}  // namespace
}  // namespace skirmish
