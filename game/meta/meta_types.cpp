/*
 * Adds the four component types of the meta screens to the type registry under their class names.
 * PrizeSprites is not among them, being a plain record.
 */
#include "engine/content/type_registry.h"
#include "game/game_types.h"
#include "game/meta/leader_board_manager.h"
#include "game/meta/names_and_scores.h"
#include "game/meta/prize_sprites_manager.h"
#include "game/meta/ui_third_manager.h"

namespace skirmish {

void RegisterMetaTypes() {
    sk::TypeRegistry::Add<UIThirdManager>("UIThirdManager");
    sk::TypeRegistry::Add<NamesAndScores>("NamesAndScores");
    sk::TypeRegistry::Add<LeaderBoardManager>("LeaderBoardManager");
    sk::TypeRegistry::Add<PrizeSpritesManager>("PrizeSpritesManager");
}

}  // namespace skirmish
