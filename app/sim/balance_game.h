// One autopiloted game for the balance report: a fresh store at the level asked for, the game
// started as a player starts it, and played until the level's first end screen or the stall bound.
#pragma once

#include <cstdint>
#include <string>

#include "app/sim/balance_figures.h"

namespace sk {

inline constexpr double kStallSeconds = 600;  // no end within ten minutes of play

// The figures of one game; nullopt with the reason in `problem` when the game cannot start
// (content errors, no store).
std::optional<GameRow> PlayBalanceGame(const std::string& contentDir, int level, uint64_t seed,
                                       std::string* problem);

// Whether a game can be started on the content; false with the reason in `problem`.
bool ContentOpens(const std::string& contentDir, std::string* problem);

}  // namespace sk
