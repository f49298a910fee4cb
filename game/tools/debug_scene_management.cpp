/*
 * Builds the level list on a tap and loads the level chosen from it. The pointer handlers record
 * the opener's position, and Clicked compares start and end before it clones the buttons,
 * registers each with the controller and asks it to open the menu. A button's listener later leads
 * to ItemLoadScene. The controller is looked up among the parents on the first frame; until then
 * Clicked only logs a warning.
 */
#include "game/tools/debug_scene_management.h"

#include <cmath>
#include <string>

#include "engine/content/clone.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/flow/ui_manager.h"
#include "game/tools/debug_controller.h"

namespace skirmish {
namespace {

// A press whose opener moved this far or more since it went down was a move, not a tap.
constexpr float kMoveThreshold = 15.f;

}  // namespace

void DebugSceneManagement::OnFirstFrame() {
    debugController = object().GetComponentInParent<DebugController>();
    // A click that comes without a pointer-down (a scripted one) measures from where the opener
    // rests, not from the canvas's corner.
    startPos = endPos = Position();
}

sk::Vector2 DebugSceneManagement::Position() const {
    return sk::XY(object().transform().position());
}

void DebugSceneManagement::OnPointerDown(const sk::PointerEvent&) {
    startPos = Position();
}

void DebugSceneManagement::OnDrag(const sk::PointerEvent&) {
    endPos = Position();
}

void DebugSceneManagement::Clicked() {
    // Read again here because a press without a drag would leave endPos from an earlier gesture.
    endPos = Position();
    const sk::Vector2 moved = endPos - startPos;
    // An opener that went from (100, 100) to (109, 112) moved hypot(9, 12) = 15, which already
    // counts as a move.
    if (std::hypot(moved.x, moved.y) >= kMoveThreshold) {
        return;
    }
    const sk::ObjectTemplate* prefab = buttonPrefab.get();
    if (!prefab || !contentObject || !debugController) {
        sk::Log::Warning("level chooser " + object().name() + " is missing its button template, " +
                         "holder or controller");
        return;
    }
    const int sceneCount = engine().scenes().count();
    for (int k = 1; k <= sceneCount; ++k) {
        const int x = k - 1;
        sk::SceneObject* clone = sk::Clone(*prefab, &contentObject->transform());
        sk::Button* button = clone->GetComponentInChildren<sk::Button>(true);
        sk::Text* label = clone->GetComponentInChildren<sk::Text>(true);
        if (!button || !label) {
            sk::Log::Warning("level button template " + prefab->name() +
                             " needs a Button and a Text");
            // This clone is not yet registered with the controller, so it is destroyed here;
            // returning also skips opening the menu.
            engine().Destroy(clone);
            return;
        }
        // The listener runs long after this loop, so it holds a reference it can test instead of a
        // bare pointer, and its own copy of x: the button made at k = 3 reads "Level 3" and loads
        // index 2.
        sk::Ref<DebugSceneManagement> self = this;
        button->onClick.AddListener([self, x] {
            if (self) {
                self->ItemLoadScene(x);
            }
        });
        label->setText("Level " + std::to_string(k));
        debugController->AddList(clone);
    }
    debugController->OpenDebug();
}

void DebugSceneManagement::ItemLoadScene(int a) {
    engine().LoadScene(a);
    if (UIManager* flow = UIManager::Instance.get()) {
        flow->currentLevel = a;
    }
}

void DebugSceneManagement::Describe(sk::Schema<DebugSceneManagement>& s) {
    s.Field("buttonPrefab", &DebugSceneManagement::buttonPrefab).Required();
    s.Field("contentObject", &DebugSceneManagement::contentObject).Required();
    s.Method("Clicked", &DebugSceneManagement::Clicked);
    s.Method("ItemLoadScene", &DebugSceneManagement::ItemLoadScene);
}

}  // namespace skirmish
