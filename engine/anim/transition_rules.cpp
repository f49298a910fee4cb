/*
 * Decides which transition a state can take at this moment. FirstReadyTransition walks the graph's
 * transitions in stored order, passing each one that starts from the state through ExitTimeReached
 * and then ConditionHolds. Nothing is modified: parameter values arrive as a const span, so a
 * trigger that satisfied a condition is still set afterwards.
 */
#include "engine/anim/transition_rules.h"

#include <cmath>

namespace sk {
namespace {

template <class T>
bool Compare(ConditionOp op, T value, T threshold) {
    switch (op) {
        case ConditionOp::Greater:
            return value > threshold;
        case ConditionOp::Less:
            return value < threshold;
        case ConditionOp::GreaterOrEqual:
            return value >= threshold;
        case ConditionOp::LessOrEqual:
            return value <= threshold;
        case ConditionOp::Equal:
            return value == threshold;
        case ConditionOp::NotEqual:
            return value != threshold;
        default:
            return false;
    }
}

}  // namespace

bool ConditionHolds(const AnimatorGraph& graph, const AnimatorCondition& condition,
                    std::span<const ParamValue> values) {
    const ParamValue& v = values[static_cast<size_t>(condition.parameter)];
    // True/false and trigger tests read the integer member whatever the parameter's type; just the
    // remaining operators need the type to choose between the float and integer members.
    switch (condition.op) {
        case ConditionOp::IsTrue:
        case ConditionOp::TriggerSet:
            return v.i != 0;
        case ConditionOp::IsFalse:
            return v.i == 0;
        default:
            break;
    }
    if (graph.parameters[static_cast<size_t>(condition.parameter)].type == ParamType::Float) {
        return Compare(condition.op, v.f, condition.threshold.f);
    }
    return Compare(condition.op, v.i, condition.threshold.i);
}

bool ExitTimeReached(const AnimatorState& state, const AnimatorTransition& transition, double time,
                     double previous) {
    if (!transition.hasExitTime) {
        return true;
    }
    // Within a loop the gate applies to every pass. With exitTime 0.9, going from 2.85 to 3.05
    // leaves a fraction of 0.05, below the gate, but the whole part rose from 2 to 3, so 2.9 was
    // crossed.
    if (state.loop && transition.exitTime < 1) {
        return time - std::floor(time) >= transition.exitTime ||
               std::floor(time) > std::floor(previous);
    }
    // Total time counts here, so exitTime 2 on a looping state waits for two full passes.
    return time >= transition.exitTime;
}

int FirstReadyTransition(const AnimatorGraph& graph, int state, std::span<const ParamValue> values,
                         double time, double previous) {
    const AnimatorState& current = graph.states[static_cast<size_t>(state)];
    for (size_t i = 0; i < graph.transitions.size(); ++i) {
        const AnimatorTransition& t = graph.transitions[i];
        const bool applies = t.from == state || t.from == kAnyState;
        if (!applies || !ExitTimeReached(current, t, time, previous)) {
            continue;
        }
        bool holds = true;
        for (const AnimatorCondition& c : t.conditions) {
            if (!ConditionHolds(graph, c, values)) {
                holds = false;
                break;
            }
        }
        // A transition without conditions gets here with holds still true, so its exit time alone
        // decides.
        if (holds) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace sk
