// The fixed names the game shares with its content: tags, animation parameters and the tags of
// pooled effects. Content must use the same strings. Tags and parameters are ids, interned once
// at start-up, so game code compares and writes integers; Tags::Name and AnimParams::Name give
// the strings back.
#pragma once

#include <string>

#include "engine/anim/anim_params.h"
#include "engine/scene/tag.h"

namespace skirmish {

struct TagManager {
    static inline const sk::ParamId WALKING_BOOL_ANIM = sk::AnimParams::Id("isWalking");
    static inline const sk::ParamId SHOOTING_BOOL_ANIM = sk::AnimParams::Id("isShooting");
    static inline const sk::ParamId CHASING_BOOL_ANIM = sk::AnimParams::Id("isChasing");
    static inline const sk::ParamId DEATH_TRIGGER = sk::AnimParams::Id("death");
    static inline const sk::ParamId HIT_TRIGGER = sk::AnimParams::Id("hit");
    static inline const sk::ParamId GO_IDLE_TRIGGER = sk::AnimParams::Id("goIdleState");
    static inline const sk::ParamId RUN_AND_SEARCH_TRIGGER = sk::AnimParams::Id("runAndSearch");
    static inline const sk::ParamId GO_SHOOT_STATE_TRIGGER = sk::AnimParams::Id("goShootState");

    static inline const sk::TagId PLAYER_TAG = sk::Tags::Id("Player");
    static inline const sk::TagId BULLET_TAG = sk::Tags::Id("bullet");
    static inline const sk::TagId ENEMY_TAG = sk::Tags::Id("enemy");
    static inline const sk::TagId WALL_TAG = sk::Tags::Id("wall");
    static inline const sk::TagId OBSTACLE_TAG = sk::Tags::Id("obstacle");
    static inline const sk::TagId BOSS_TAG = sk::Tags::Id("boss");

    // Parameters the game sets outside the shared set above.
    static inline const sk::ParamId DEATH_BOOL_ANIM = sk::AnimParams::Id("isDeath");
    static inline const sk::ParamId GO_RUN_FOR_ITEM_TRIGGER = sk::AnimParams::Id("goRunForItem");
    static inline const sk::ParamId DANCE_TRIGGER = sk::AnimParams::Id("dans");   // the win dance
    static inline const sk::ParamId COUNTDOWN_TRIGGER = sk::AnimParams::Id("c");  // each number

    // Effects of the UI effect pool, raised through Events::SpawnVFXForUIEvent.
    static inline const std::string BUTTON_GLOW_VFX = "btnVfx";
    static inline const std::string COIN_SPLASH_VFX = "yellowSplash";
};

}  // namespace skirmish
