/*
 * Registers the four component types of the tools folder under their class names, which gives the
 * type registry a string for each of them.
 */
#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/tools/debug_controller.h"
#include "game/tools/debug_menu.h"
#include "game/tools/debug_scene_management.h"
#include "game/tools/tutorial_script.h"

namespace skirmish {

void RegisterToolsTypes() {
    sk::TypeRegistry::Add<DebugController>("DebugController");
    sk::TypeRegistry::Add<DebugSceneManagement>("DebugSceneManagement");
    sk::TypeRegistry::Add<DebugMenu>("DebugMenu");
    sk::TypeRegistry::Add<TutorialScript>("TutorialScript");
}

}  // namespace skirmish
