/*
 * Adds the presentation components to the type registry, each under a string equal to its class
 * name. RegisterPresentationTypes is the single entry point, and the includes above it exist to
 * give it the complete types.
 */
#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/presentation/coin_ui_movement_controller.h"
#include "game/presentation/comment_handler.h"
#include "game/presentation/cursor_follower.h"
#include "game/presentation/damage_pop_up.h"
#include "game/presentation/damage_pop_up_static.h"
#include "game/presentation/lookat_camera.h"
#include "game/presentation/money_transformer.h"
#include "game/presentation/pool_system.h"
#include "game/presentation/rotate_around_script.h"
#include "game/presentation/rotate_around_y.h"
#include "game/presentation/rotation_follower.h"
#include "game/presentation/vfx_manager.h"

namespace skirmish {

// The strings are written out by hand, so renaming a class leaves its registered name as it was. A
// new component of this folder needs its own line here and its header above; Helper has none
// because it is no component and cannot be constructed.
void RegisterPresentationTypes() {
    sk::TypeRegistry::Add<DamagePopUpStatic>("DamagePopUpStatic");
    sk::TypeRegistry::Add<DamagePopUp>("DamagePopUp");
    sk::TypeRegistry::Add<CommentHandler>("CommentHandler");
    sk::TypeRegistry::Add<PoolSystem>("PoolSystem");
    sk::TypeRegistry::Add<VfxManager>("VfxManager");
    sk::TypeRegistry::Add<MoneyTransformer>("MoneyTransformer");
    sk::TypeRegistry::Add<CoinUIMovementController>("CoinUIMovementController");
    sk::TypeRegistry::Add<RotationFollower>("RotationFollower");
    sk::TypeRegistry::Add<LookatCamera>("LookatCamera");
    sk::TypeRegistry::Add<RotateAroundScript>("RotateAroundScript");
    sk::TypeRegistry::Add<RotateAroundY>("RotateAroundY");
    sk::TypeRegistry::Add<CursorFollower>("CursorFollower");
}

}  // namespace skirmish
