// The fixed names the game shares with its content: tags and animation parameters. Content must
// use the same strings; code compares them through these constants only.
#pragma once

namespace skirmish {

struct TagManager {
    static constexpr const char* WALKING_BOOL_ANIM = "isWalking";
    static constexpr const char* SHOOTING_BOOL_ANIM = "isShooting";
    static constexpr const char* CHASING_BOOL_ANIM = "isChasing";
    static constexpr const char* DEATH_TRIGGER = "death";
    static constexpr const char* HIT_TRIGGER = "hit";
    static constexpr const char* GO_IDLE_TRIGGER = "goIdleState";
    static constexpr const char* RUN_AND_SEARCH_TRIGGER = "runAndSearch";
    static constexpr const char* GO_SHOOT_STATE_TRIGGER = "goShootState";

    static constexpr const char* PLAYER_TAG = "Player";
    static constexpr const char* BULLET_TAG = "bullet";
    static constexpr const char* ENEMY_TAG = "enemy";
    static constexpr const char* WALL_TAG = "wall";
    static constexpr const char* OBSTACLE_TAG = "obstacle";
    static constexpr const char* BOSS_TAG = "boss";
};

}  // namespace skirmish
