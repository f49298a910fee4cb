// The tester panel: swaps its opener for the menu of level buttons and back. The flow manager
// closes it on every scene load, so a chosen level never starts under the open menu.
#pragma once

#include <vector>

#include "engine/content/schema.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "game/tools/debug_menu.h"

namespace skirmish {

class DebugSceneManagement;

class DebugController : public sk::Component {
  public:
    sk::Ref<DebugSceneManagement> debugScene;  // the opener
    sk::Ref<DebugMenu> debugMenu;
    // Every level button made since the controller came to life; closing destroys the buttons
    // but keeps the entries.
    std::vector<sk::Ref<sk::SceneObject>> items;

    void OnFirstFrame() override;

    void OpenDebug();
    // Shows the opener, hides the menu and destroys the level buttons under the menu's holder
    // (its second child's first child).
    void CloseDebug();
    void AddList(sk::SceneObject* item);
    void ClearList();

    static void Describe(sk::Schema<DebugController>& s);
};

}  // namespace skirmish
