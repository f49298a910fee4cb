/*
 * Checks who owns the state behaviours and how long they live. A controller builds its own
 * instances from the graph, one set for each state, and fills them with the fields from the file.
 * The tests change and count on one controller's instances, compare them with another's, and then
 * replace the graph or destroy the object to see the instances go.
 */
#include <gtest/gtest.h>

#include "tests/engine/anim/anim_test_support.h"

namespace sk::anim_test {
namespace {

// Counts what it has seen; `aggression` comes from the graph file.
class Tracker : public StateBehaviour {
  public:
    // This default stays when the file gives no field, as in Chase.
    float aggression = 1;
    int enters = 0;
    int updates = 0;
    static void Describe(RecordSchema<Tracker>& s) { s.Field("aggression", &Tracker::aggression); }
    void OnStateEnter(AnimationController&) override { ++enters; }
    void OnStateUpdate(AnimationController&) override { ++updates; }
};

class StateBehaviourTest : public AnimTest {
  protected:
    static void SetUpTestSuite() { StateBehaviourRegistry::Add<Tracker>("Tracker"); }

    std::shared_ptr<const AnimatorGraph> graph = Graph(R"({
      "parameters": [{"name": "Alert", "type": "bool"}],
      "entry": "Patrol",
      "states": [
        {"name": "Patrol", "loop": true, "behaviours": [{"type": "Tracker", "fields": {"aggression": 0.25}}]},
        {"name": "Chase", "loop": true, "behaviours": [{"type": "Tracker"}]}
      ],
      "transitions": [{"from": "Patrol", "to": "Chase", "conditions": [{"param": "Alert", "value": true}]}]
    })");

    static Tracker* TrackerIn(AnimationController& c, int state) {
        // Takes the state's first behaviour, so the state must list one. The result is null if
        // that is of another type, and the controller keeps ownership.
        return dynamic_cast<Tracker*>(c.behaviours(state)[0].get());
    }
};

TEST_F(StateBehaviourTest, EveryOpponentHasItsOwnInstancesStartingFromTheFileFields) {
    AnimationController* first = Spawn(graph, "first");
    AnimationController* second = Spawn(graph, "second");
    const int patrol = graph->FindState("Patrol");
    const int chase = graph->FindState("Chase");
    Tracker* firstPatrol = TrackerIn(*first, patrol);
    Tracker* secondPatrol = TrackerIn(*second, patrol);
    ASSERT_NE(firstPatrol, secondPatrol);
    // One instance per state that lists the type, with that state's fields.
    EXPECT_NE(TrackerIn(*first, chase), firstPatrol);
    EXPECT_EQ(firstPatrol->aggression, 0.25f);
    EXPECT_EQ(TrackerIn(*first, chase)->aggression, 1.f);
    EXPECT_EQ(first->GetBehaviour<Tracker>(), firstPatrol);

    firstPatrol->aggression = 5;
    Frames(2);
    second->setEnabled(false);
    Frames(3);
    EXPECT_EQ(secondPatrol->aggression, 0.25f);
    // Both ran for two frames and then only first for three more: 5 updates against 2. The frame
    // that enters the state counts as an update too.
    EXPECT_EQ(firstPatrol->updates, 5);
    EXPECT_EQ(secondPatrol->updates, 2);

    first->SetBool("Alert", true);
    Frames(1);
    EXPECT_EQ(TrackerIn(*first, chase)->enters, 1);
    EXPECT_EQ(TrackerIn(*second, chase)->enters, 0);
    // A new graph means new instances, back to the file's fields.
    first->SetGraph(graph);
    // SetGraph replaced the instances, so firstPatrol must not be used any more and the tracker is
    // looked up again.
    EXPECT_EQ(TrackerIn(*first, patrol)->aggression, 0.25f);
    EXPECT_EQ(TrackerIn(*first, patrol)->updates, 0);
}

TEST_F(StateBehaviourTest, BehavioursCanBeHeldByRefUntilTheirControllerGoes) {
    AnimationController* c = Spawn(graph);
    Ref<Tracker> held(c->GetBehaviour<Tracker>());
    ASSERT_TRUE(held);
    c->SetGraph(graph);
    // Even the same graph given again rebuilds the instances, so the Ref turns empty.
    EXPECT_FALSE(held);
    held = c->GetBehaviour<Tracker>();
    engine.Destroy(&c->object());
    // Destruction waits for the end of the frame, so one has to pass before the Ref is empty.
    Frames(1);
    EXPECT_FALSE(held);
}

}  // namespace
}  // namespace sk::anim_test
