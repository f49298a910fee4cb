// Reads an animation state graph from its JSON file (parsed by the caller, comments allowed).
// Every problem is reported with the file, its JSON pointer and what was wrong; a graph with
// any problem is refused whole.
//
//   {
//     "parameters": [ {"name": "Run", "type": "bool", "default": false},
//                     {"name": "Shoot", "type": "trigger"},
//                     {"name": "Ammo", "type": "int", "default": 3},
//                     {"name": "Speed", "type": "float"} ],
//     "entry": "Idle",
//     "states": [ {"name": "Idle", "length": 1.5, "loop": true,
//                  "events": [ {"time": 0.5, "method": "Footstep", "arg": 1} ],
//                  "behaviours": [ {"type": "LookAround", "fields": {"turnSpeed": 90}} ]},
//                 {"name": "Fire", "length": 0.4} ],
//     "transitions": [
//       {"from": "*", "to": "Fire", "conditions": [ {"param": "Shoot"} ]},
//       {"from": "Idle", "to": "Fire", "conditions": [ {"param": "Ammo", "op": ">", "value": 0},
//                                                      {"param": "Run", "value": false} ]},
//       {"from": "Fire", "to": "Idle", "exitTime": 1} ]
//   }
//
// Conditions: a bool takes "value" (true or false); a trigger takes nothing else; an int takes
// "op" (> < >= <= == !=) and an integer "value"; a float takes "op" (> < >= <=) and a number.
// "from": "*" is any state. A transition needs a condition or an exit time. "length" (seconds,
// default 1) and "loop" (default false) are optional, and so are "events", "behaviours",
// "transitions", each parameter's "default" and each behaviour's "fields" (read as content
// reads a component's: see state_behaviour_registry.h). An event's "method" must be one that
// some component type has registered (MethodTable) by the time the graph is read.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/anim/animator_graph.h"
#include "engine/content/content_error.h"

namespace sk {

class DecodeContext;

// `file` is the name errors show ("content/anim/enemy.json"). nullopt when anything was wrong.
// Behaviour fields that name assets, templates, layers or files resolve through `context`: the
// content loading the graph.
std::optional<AnimatorGraph> LoadAnimatorGraph(const nlohmann::json& json, const std::string& file,
                                               ContentErrors& errors, DecodeContext& context);
// Without the content at hand (tools, tests): fields naming anything outside the file are
// refused.
std::optional<AnimatorGraph> LoadAnimatorGraph(const nlohmann::json& json, const std::string& file,
                                               ContentErrors& errors);

}  // namespace sk
