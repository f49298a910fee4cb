// The workload's layers and sizes, shared by its components and the scene that holds them.
#pragma once

namespace sk::arena {

inline constexpr int kFighterLayer = 8;
inline constexpr int kObstacleLayer = 9;
inline constexpr int kBulletLayer = 10;

inline constexpr float kArenaHalf = 20;  // the floor is 40 x 40 world units, centred on 0

}  // namespace sk::arena
