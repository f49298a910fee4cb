/*
 * Runs a state graph by keeping per-controller values beside the shared graph. SetGraph builds the
 * lookup tables, the parameter values and the behaviour instances, and leaves the entry state's
 * enter call pending. Step then drives Run, which picks a transition, lets Fire change the state,
 * and has Advance move the clock and send clip events. Callbacks go out through Notify, and the
 * active flag is checked again after each round because a callback may switch the controller off.
 * Being enabled or disabled adds the controller to the AnimationSystem or takes it out.
 */
#include "engine/anim/animation_controller.h"

#include <algorithm>
#include <cassert>

#include "engine/anim/animation_system.h"
#include "engine/anim/animator_graph_asset.h"
#include "engine/anim/clip_events.h"
#include "engine/anim/state_behaviour_registry.h"
#include "engine/anim/transition_rules.h"
#include "engine/core/log.h"
#include "engine/scene/engine.h"

namespace sk {

AnimationController::AnimationController(std::shared_ptr<const AnimatorGraph> graph) {
    SetGraph(std::move(graph));
}

AnimationController::~AnimationController() = default;

void AnimationController::SetGraph(std::shared_ptr<const AnimatorGraph> graph) {
    // Replacing the graph destroys the behaviour instances, and inside an update one of them may
    // be the very object whose callback is running.
    assert(!stepping_ && "a controller's graph cannot change inside its own update");
    assert((!graph ||
            (graph->entry >= 0 && static_cast<size_t>(graph->entry) < graph->states.size())) &&
           "a graph enters one of its states");
    graph_ = std::move(graph);
    // Also set for a graph given by code, so a later OnCreate does not replace it with the
    // authored one.
    graphRead_ = true;
    slots_.clear();
    values_.clear();
    behaviours_.clear();
    firstBehaviour_.clear();
    state_ = -1;
    time_ = previousTime_ = 0;
    enterPending_ = false;
    if (!graph_) {
        return;
    }
    assert(graph_->parameters.size() <= INT16_MAX && "too many parameters");
    for (const AnimatorParameter& p : graph_->parameters) {
        const size_t id = static_cast<size_t>(AnimParams::Id(p.name));
        // The table is indexed by global id and grows to the highest id this graph uses. With ids
        // 4 and then 1, it grows to five slots, slot 4 gets index 0 and slot 1 gets index 1; the
        // gaps keep index -1.
        if (id >= slots_.size()) {
            slots_.resize(id + 1);
        }
        slots_[id] = {static_cast<int16_t>(values_.size()), p.type};
        values_.push_back(p.type == ParamType::Trigger ? ParamValue{} : p.initial);
    }
    for (const AnimatorState& s : graph_->states) {
        // Running offsets: states with 2, 0 and 3 behaviours give 0, 2, 2, and the closing entry
        // after the loop adds 5. State s owns the range from entry s up to entry s + 1, so state 1
        // is empty and no state needs a special case.
        firstBehaviour_.push_back(behaviours_.size());
        for (const StateBehaviourEntry& entry : s.behaviours) {
            // An unknown type is skipped with a warning, so a state's instances can be fewer than
            // its entries in the graph and their positions need not match.
            if (const StateBehaviourType* type = StateBehaviourRegistry::Find(entry.type)) {
                behaviours_.push_back(type->Create(entry.fields.get()));
            } else {
                Log::Warning("state " + s.name + ": no state behaviour type named " + entry.type);
            }
        }
    }
    firstBehaviour_.push_back(behaviours_.size());
    state_ = graph_->entry;
    enterPending_ = true;
}

// ---------------------------------------------------------------------------------------------
// The update

void AnimationController::Step(float dt) {
    if (!graph_) {
        return;
    }
    stepping_ = true;
    Run(dt);
    stepping_ = false;
}

void AnimationController::Run(float dt) {
    // Every callback may switch this controller off: it then freezes at once.
    if (enterPending_) {
        enterPending_ = false;
        Notify(&StateBehaviour::OnStateEnter);
        if (!isActiveAndEnabled()) {
            return;
        }
    }
    const int next = FirstReadyTransition(*graph_, state_, values_, time_, previousTime_);
    if (next >= 0) {
        Fire(graph_->transitions[static_cast<size_t>(next)]);
        if (!isActiveAndEnabled()) {
            return;
        }
    }
    // After a transition this reaches the new state, which is therefore entered, updated and
    // advanced by the full dt within one update.
    Notify(&StateBehaviour::OnStateUpdate);
    if (isActiveAndEnabled()) {
        Advance(dt);
    }
}

void AnimationController::Fire(const AnimatorTransition& transition) {
    // Cleared before any callback runs, so a trigger set again by an exit or enter hook stays
    // pending as a new request. Triggers this transition does not test are left alone.
    for (const AnimatorCondition& c : transition.conditions) {
        if (c.op == ConditionOp::TriggerSet) {
            values_[static_cast<size_t>(c.parameter)].i = 0;
        }
    }
    if (transition.to == state_) {
        return;  // an any-state transition into the current state: the request is met
    }
    // The old state's behaviours still see it as current while they exit.
    Notify(&StateBehaviour::OnStateExit);
    state_ = transition.to;
    time_ = previousTime_ = 0;
    // Marked as owed before the active check: if an exit hook switched the controller off, the
    // state has already changed and Run delivers the enter call on resuming.
    enterPending_ = true;
    if (isActiveAndEnabled()) {
        enterPending_ = false;
        Notify(&StateBehaviour::OnStateEnter);
    }
}

void AnimationController::Advance(float dt) {
    const AnimatorState& state = graph_->states[static_cast<size_t>(state_)];
    previousTime_ = time_;
    // Seconds become a fraction of the clip: dt 0.5 at speed 2 on a 4 second clip adds 0.25. A
    // negative speed counts as 0, so time never runs backwards, and the length must be above zero.
    // Time is not wrapped at 1.
    time_ += static_cast<double>(dt) * std::max(speed, 0.f) / state.length;
    ForEachPassedEvent(state, previousTime_, time_, [this](const ClipEvent& e) {
        SendClipEvent(object(), e);
        return isActiveAndEnabled();
    });
}

void AnimationController::Notify(void (StateBehaviour::*hook)(AnimationController&)) {
    const size_t s = static_cast<size_t>(state_);
    for (size_t i = firstBehaviour_[s]; i < firstBehaviour_[s + 1]; ++i) {
        (behaviours_[i].get()->*hook)(*this);
    }
}

void AnimationController::OnCreate() {
    ReadAuthoredGraph();
}

void AnimationController::ReadAuthoredGraph() {
    if (graphRead_) {
        return;
    }
    // Set before the asset is looked at, so a missing or unreadable one is tried, and warned
    // about, only once.
    graphRead_ = true;
    if (const AnimatorGraphAsset* asset = graphAsset_.get()) {
        if (asset->graph) {
            SetGraph(asset->graph);
        } else {
            Log::Warning("animation controller on " + object().name() + ": graph asset \"" +
                         asset->assetPath() + "\" could not be read");
        }
    }
}

void AnimationController::OnEnabled() {
    engine().Service<AnimationSystem>().Add(*this);
}

void AnimationController::OnDisabled() {
    // The system empties its service slot when it is destroyed, so a controller disabled after
    // that finds nothing to leave.
    if (AnimationSystem* system = engine().FindService<AnimationSystem>()) {
        system->Remove(*this);
    }
}

void AnimationController::Describe(Schema<AnimationController>& s) {
    s.Field("graph", &AnimationController::graphAsset_);
    s.Field("speed", &AnimationController::speed).Min(0);
}

// ---------------------------------------------------------------------------------------------
// State and behaviours

const std::string& AnimationController::currentStateName() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return state_ < 0 ? none : graph_->states[static_cast<size_t>(state_)].name;
}

std::span<const std::unique_ptr<StateBehaviour>> AnimationController::behaviours(int state) const {
    assert(graph_ && state >= 0 && static_cast<size_t>(state) < graph_->states.size() &&
           "no such state");
    const size_t s = static_cast<size_t>(state);
    return std::span(behaviours_)
        .subspan(firstBehaviour_[s], firstBehaviour_[s + 1] - firstBehaviour_[s]);
}

}  // namespace sk
