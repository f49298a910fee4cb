// When a transition may fire: its conditions against a controller's parameter values, and its
// exit-time gate against the current state's normalised time.
#pragma once

#include <span>

#include "engine/anim/animator_graph.h"

namespace sk {

bool ConditionHolds(const AnimatorGraph& graph, const AnimatorCondition& condition,
                    std::span<const ParamValue> values);

// `time` is the state's normalised time now, `previous` what it was one update earlier: a loop
// that wrapped in between has passed its exit time even if `time` is already beyond the gate.
bool ExitTimeReached(const AnimatorState& state, const AnimatorTransition& transition, double time,
                     double previous);

// The index of the first transition, in priority order, that can fire from `state`; -1 if none.
int FirstReadyTransition(const AnimatorGraph& graph, int state, std::span<const ParamValue> values,
                         double time, double previous);

}  // namespace sk
