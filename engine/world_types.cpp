/*
 * Adds the physics, navigation and animation types to the TypeRegistry, each under a string name.
 */
#include "engine/anim/animation_controller.h"
#include "engine/anim/animator_graph_asset.h"
#include "engine/content/type_registry.h"
#include "engine/engine_types.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/character_mover.h"

namespace sk {

void RegisterWorldTypes() {
    TypeRegistry::Add<BoxCollider>("BoxCollider");
    TypeRegistry::Add<CharacterMover>("CharacterMover");
    TypeRegistry::Add<NavAgent>("NavAgent");
    // The registered name is separate from the C++ class name, so renaming the class leaves this
    // string unchanged.
    TypeRegistry::Add<AnimatorGraphAsset>("animator_graph");
    TypeRegistry::Add<AnimationController>("AnimationController");
}

}  // namespace sk
