// The arena workload's figures as a reader sees them, or as one JSON object for a script.
#pragma once

#include <string>

#include "bench/arena/arena_workload.h"

namespace sk::arena {

std::string ArenaText(const ArenaFigures& figures);
std::string ArenaJson(const ArenaFigures& figures);

}  // namespace sk::arena
