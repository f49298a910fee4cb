/*
 * Switches between two objects, the opener and the tester menu, by activating one and deactivating
 * the other. Opening and closing test each reference separately, so one missing object does not
 * stop the other from being switched. Buttons arrive through AddList and are destroyed either as
 * the holder's children on closing or through the recorded references in ClearList.
 */
#include "game/tools/debug_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/scene/engine.h"
#include "game/tools/debug_scene_management.h"

namespace skirmish {
namespace {

// The menu's second child's first child, or null when the panel is laid out otherwise.
sk::Transform* ButtonHolder(sk::SceneObject& menu) {
    // The size test comes before children[1] and the emptiness test before front(), because
    // neither access is valid on a shorter list.
    const auto& children = menu.transform().children();
    if (children.size() < 2 || children[1]->children().empty()) {
        return nullptr;
    }
    return children[1]->children().front();
}

}  // namespace

void DebugController::OnFirstFrame() {
    items = {};
}

void DebugController::OpenDebug() {
    if (debugMenu) {
        debugMenu->object().SetActive(true);
    }
    if (debugScene) {
        debugScene->object().SetActive(false);
    }
}

void DebugController::CloseDebug() {
    if (debugScene) {
        debugScene->object().SetActive(true);
    }
    if (!debugMenu) {
        return;
    }
    sk::SceneObject& menu = debugMenu->object();
    menu.SetActive(false);
    sk::Transform* holder = ButtonHolder(menu);
    if (!holder) {
        sk::Log::Warning("tester menu " + menu.name() + " has no button holder");
        return;
    }
    for (sk::Transform* button : holder->children()) {
        engine().Destroy(&button->object());
    }
}

void DebugController::AddList(sk::SceneObject* item) {
    items.emplace_back(item);
}

void DebugController::ClearList() {
    for (const sk::Ref<sk::SceneObject>& item : items) {
        // CloseDebug may have destroyed this button already while its entry stays, so the
        // reference is tested first.
        if (item) {
            engine().Destroy(item.get());
        }
    }
}

void DebugController::Describe(sk::Schema<DebugController>& s) {
    s.Field("debugScene", &DebugController::debugScene).Required();
    s.Field("debugMenu", &DebugController::debugMenu).Required();
    s.Method("OpenDebug", &DebugController::OpenDebug);
    s.Method("CloseDebug", &DebugController::CloseDebug);
    s.Method("ClearList", &DebugController::ClearList);
}

}  // namespace skirmish
