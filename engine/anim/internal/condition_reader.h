// Reads one transition condition of a graph file against the parameters read before it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator_graph.h"
#include "engine/anim/internal/json_reader.h"

namespace sk::anim_json {

// nullopt with the problem reported. A parameter named in `broken` was declared wrongly and
// reported already: conditions on it add no second error.
std::optional<AnimatorCondition> ReadCondition(JsonReader& in, const AnimatorGraph& graph,
                                               const std::vector<std::string>& broken,
                                               const Json& condition, const std::string& at);

}  // namespace sk::anim_json
