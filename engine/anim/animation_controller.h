// Runs an animation state graph for one object. The graph is shared and read-only; the
// parameter values, the current state, its normalised time and the state behaviour instances
// belong to this controller alone.
//
// Each update, in this order (AnimationSystem calls it in the Animation slot of the frame):
//   1. a state entered but not yet announced gets OnStateEnter (the entry state, first update);
//   2. the first transition in priority order that can fire from the current state fires:
//      its triggers are consumed, the old state's behaviours get OnStateExit, then the new
//      state's get OnStateEnter; at most one transition per update. An any-state transition
//      into the current state fires too, consuming its triggers, with no exit and no enter;
//   3. the current state's behaviours get OnStateUpdate;
//   4. normalised time advances by dt * speed / length and the clip events passed fire.
// Switched off (component disabled or object inactive) the controller freezes where it is:
// nothing of the above happens, and parameters set meanwhile wait for it. Switched off by one of
// its own callbacks, it stops once the other behaviours of that call (enter, exit or update)
// have had it, or after that clip event; an OnStateEnter still owed runs when it resumes.
//
// Parameters go by AnimParams id, valid before any graph is read. The authored graph is read by
// the controller's OnCreate, or earlier by the first parameter write: a component on the object
// above may set parameters in its own OnCreate, and they hold.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_params.h"
#include "engine/anim/animator_graph.h"
#include "engine/anim/state_behaviour.h"
#include "engine/content/schema.h"
#include "engine/scene/component.h"

namespace sk {

class AnimatorGraphAsset;

class AnimationController : public Component {
  public:
    float speed = 1;  // playback rate multiplier

    AnimationController() = default;
    explicit AnimationController(std::shared_ptr<const AnimatorGraph> graph);
    ~AnimationController() override;

    // Starts `graph` afresh: parameters at their initial values, triggers clear, new behaviour
    // instances, the entry state current and announced on the next update. Not from inside one
    // of this controller's own callbacks.
    void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
    const AnimatorGraph* graph() const { return graph_.get(); }

    // Parameters by id (AnimParams::Id, taken once), the per-frame path. An id this graph has no
    // parameter of, or one of another type, changes nothing and reads as false or 0: every
    // character shares the game's ids, not every graph has every parameter. Reads before the graph
    // is read give false or 0.
    void SetBool(ParamId id, bool value);
    bool GetBool(ParamId id) const;
    // A trigger stays pending until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(ParamId id);
    void ResetTrigger(ParamId id);
    bool TriggerPending(ParamId id) const;
    void SetInteger(ParamId id, int value);
    int GetInteger(ParamId id) const;
    void SetFloat(ParamId id, float value);
    float GetFloat(ParamId id) const;

    // The same by name, for tools and tests off the hot path. An unknown name, or one of
    // another type, warns and changes nothing; reads then give false or 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool TriggerPending(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;

    // The current state's index (-1 without a graph) and name ("" without a graph).
    int currentState() const { return state_; }
    const std::string& currentStateName() const;
    // Of the current state, counting loops: 2.25 is a quarter into the third loop. A clip that
    // does not loop holds its last frame past 1.
    double normalizedTime() const { return time_; }

    // This controller's instances for `state`, in the graph's order.
    std::span<const std::unique_ptr<StateBehaviour>> behaviours(int state) const;
    // The first instance of type T in state order; nullptr if none.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_) {
            if (auto* t = dynamic_cast<T*>(b.get())) {
                return t;
            }
        }
        return nullptr;
    }

    // Starts the authored graph asset, when there is one and no write has started it yet.
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Content: "graph" (an animator_graph asset) and "speed".
    static void Describe(Schema<AnimationController>& s);

  private:
    friend class AnimationSystem;

    void Step(float dt);
    void Run(float dt);  // the update's steps, until one switches the controller off
    void Fire(const AnimatorTransition& transition);
    void Advance(float dt);
    void Notify(void (StateBehaviour::*hook)(AnimationController&));
    // Starts the authored graph the first time it is asked for.
    void ReadAuthoredGraph();
    // This graph's index of `id` when it has that parameter with that type; -1 otherwise.
    int IndexOf(ParamId id, ParamType type) const;
    int Resolve(std::string_view name, ParamType type) const;  // IndexOf, warning on a miss

    // A global id's parameter in this graph: its index, or -1 without one.
    struct Slot {
        int16_t index = -1;
        ParamType type = ParamType::Bool;
    };

    Ref<AnimatorGraphAsset> graphAsset_;
    bool graphRead_ = false;  // the authored graph is read once; SetGraph replaces it after
    std::shared_ptr<const AnimatorGraph> graph_;
    std::vector<Slot> slots_;                                  // by ParamId
    std::vector<ParamValue> values_;                           // by graph parameter index
    std::vector<std::unique_ptr<StateBehaviour>> behaviours_;  // grouped by state
    std::vector<size_t> firstBehaviour_;  // per state, and one past the last state
    int state_ = -1;
    double time_ = 0;          // normalised, counting loops
    double previousTime_ = 0;  // before the last advance: exit times on loops look back
    bool enterPending_ = false;
    bool stepping_ = false;
};

}  // namespace sk
