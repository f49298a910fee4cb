// An animation state graph as plain data: parameters, states, transitions and the entry state.
// Every name is resolved to an index when the graph is built, so controllers compare integers
// each frame. One graph is shared read-only by every controller that runs it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/method_table.h"

namespace sk {

class StateBehaviour;

enum class ParamType : uint8_t { Bool, Trigger, Int, Float };

// A parameter's value: bools and triggers in `i` (0 or 1), ints in `i`, floats in `f`.
struct ParamValue {
    int32_t i = 0;
    float f = 0;
};

struct AnimatorParameter {
    std::string name;
    ParamType type = ParamType::Bool;
    ParamValue initial;  // a trigger always starts clear
};

enum class ConditionOp : uint8_t {
    IsTrue,      // bool
    IsFalse,     // bool
    TriggerSet,  // trigger; a transition that fires consumes it
    Greater,     // int or float
    Less,
    GreaterOrEqual,
    LessOrEqual,
    Equal,  // int only: floats never compare for equality
    NotEqual,
};

struct AnimatorCondition {
    int parameter = 0;  // index in AnimatorGraph::parameters
    ConditionOp op = ConditionOp::IsTrue;
    ParamValue threshold;  // `i` against an int parameter, `f` against a float one
};

// Calls `method` on every component of the controller's object that has it, once each time the
// state's normalised time passes `time`. The graph file's method name is resolved when it is
// read: a name no component type registered is refused there.
struct ClipEvent {
    float time = 0;  // normalised [0, 1]
    MethodId method{};
    MethodArg arg;
};

// A state behaviour every controller running the graph makes its own instance of.
struct StateBehaviourEntry {
    std::string type;  // a StateBehaviourRegistry name
    // Holds the field values the file gave; each controller's instance starts with a copy of
    // them. Null: the type's defaults.
    std::shared_ptr<const StateBehaviour> fields;
};

struct AnimatorState {
    std::string name;
    float length = 1;  // clip length, seconds [> 0]
    bool loop = false;
    std::vector<ClipEvent> events;  // in time order
    std::vector<StateBehaviourEntry> behaviours;
};

inline constexpr int kAnyState = -1;

struct AnimatorTransition {
    // State index. A kAnyState transition into the state already current still fires, so its
    // triggers are consumed then and not at some later moment, but the state is neither left
    // nor entered again.
    int from = kAnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool hasExitTime = false;
    // Normalised [>= 0]. A looping state with exitTime < 1 opens the gate each loop once that
    // fraction of the loop has played; otherwise once the state's total normalised time has
    // reached it (1.5: halfway through the second loop).
    float exitTime = 1;
};

struct AnimatorGraph {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // priority order: the first that can fire wins
    int entry = 0;                                // state index

    // Index of the named parameter or state; -1 when there is none.
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
};

}  // namespace sk
