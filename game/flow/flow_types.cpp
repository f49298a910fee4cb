/*
 * Adds seven flow components to the engine's type registry in one call. Each goes in under a
 * string that matches its class name, but the string is independent of the C++ identifier, so
 * renaming a class does not rename its entry.
 */
#include "engine/content/type_registry.h"
#include "game/flow/camera_controller.h"
#include "game/flow/end_screen.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_end_score_multiplier_controller.h"
#include "game/flow/ui_camera_controller.h"
#include "game/flow/ui_manager.h"
#include "game/flow/ui_second_manager.h"
#include "game/game_types.h"

namespace skirmish {

void RegisterFlowTypes() {
    sk::TypeRegistry::Add<GameManager>("GameManager");
    sk::TypeRegistry::Add<UIManager>("UIManager");
    sk::TypeRegistry::Add<UISecondManager>("UISecondManager");
    sk::TypeRegistry::Add<CameraController>("CameraController");
    sk::TypeRegistry::Add<UICameraController>("UICameraController");
    sk::TypeRegistry::Add<EndScreen>("EndScreen");
    sk::TypeRegistry::Add<LevelEndScoreMultiplierController>("LevelEndScoreMultiplierController");
}

}  // namespace skirmish
