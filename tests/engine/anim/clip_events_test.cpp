/*
 * Checks how the timed events of a state reach the methods of the components on the controller's
 * object. Each frame fires the events in the span of time it covers, and the receiver records the
 * calls as text, so that order and arguments are compared together. A span includes its start but
 * not its end, which settles the events that fall exactly on a frame boundary.
 */
#include <gtest/gtest.h>

#include "engine/core/text.h"
#include "engine/scene/method_table.h"
#include "tests/engine/anim/anim_test_support.h"

namespace sk::anim_test {
namespace {

class Receiver : public Component {
  public:
    Lines calls;
    void Footstep() { calls.push_back("Footstep"); }
    void Say(std::string what) { calls.push_back("Say " + what); }
    void Count(int n) { calls.push_back("Count " + std::to_string(n)); }
    void Volume(float v) { calls.push_back("Volume " + FormatGeneral(v)); }
    void Stop() {
        calls.push_back("Stop");
        object().GetComponent<AnimationController>()->setEnabled(false);
    }
};

// Has some of the same names with other signatures.
class Listener : public Component {
  public:
    Lines calls;
    void Say() { calls.push_back("Say"); }
    void Count(std::string) { calls.push_back("Count as text"); }
};

// Steps of 1/8 s fall exactly on the event times below.
constexpr float kStep = 0.125f;

class AnimClipEventTest : public AnimTest {
  protected:
    static void SetUpTestSuite() {
        MethodTable::Register<Receiver>("Footstep", &Receiver::Footstep);
        MethodTable::Register<Receiver>("Say", &Receiver::Say);
        MethodTable::Register<Receiver>("Count", &Receiver::Count);
        MethodTable::Register<Receiver>("Volume", &Receiver::Volume);
        MethodTable::Register<Receiver>("Stop", &Receiver::Stop);
        MethodTable::Register<Listener>("Say", &Listener::Say);
        MethodTable::Register<Listener>("Count", &Listener::Count);
    }

    std::shared_ptr<const AnimatorGraph> graph = Graph(R"({
      "parameters": [{"name": "Die", "type": "trigger"}, {"name": "Trip", "type": "trigger"}],
      "entry": "Walk",
      "states": [
        {"name": "Walk", "length": 1, "loop": true, "events": [
          {"time": 0.75, "method": "Say", "arg": "left"},
          {"time": 0.25, "method": "Footstep"},
          {"time": 0, "method": "Count", "arg": 7},
          {"time": 1, "method": "Say", "arg": "right"}
        ]},
        {"name": "Dying", "length": 0.5, "events": [{"time": 1, "method": "Volume", "arg": 2}]},
        {"name": "Tripping", "events": [{"time": 0.25, "method": "Stop"},
                                         {"time": 0.5, "method": "Footstep"}]}
      ],
      "transitions": [
        {"from": "*", "to": "Dying", "conditions": [{"param": "Die"}]},
        {"from": "*", "to": "Tripping", "conditions": [{"param": "Trip"}]}
      ]
    })");
    AnimationController* walker = Spawn(graph, "walker");
    // Members are built in the order they are declared, so the graph must stay above the walker
    // and the walker above the receiver.
    Receiver* receiver = walker->object().AddComponent<Receiver>();
};

TEST_F(AnimClipEventTest, EachEventFiresOncePerPassInTimeOrderAndAgainEachLoop) {
    Frames(1, kStep);
    EXPECT_EQ(receiver->calls, (Lines{"Count 7"}));  // time 0, as the state starts
    Frames(7, kStep);
    // Eight steps cover the time from 0 up to but not including 1.0, so "right" is still to come.
    EXPECT_EQ(receiver->calls, (Lines{"Count 7", "Footstep", "Say left"}));
    receiver->calls.clear();
    // The end of the first loop, then the start of the second: both at 1.0.
    Frames(3, kStep);
    EXPECT_EQ(receiver->calls, (Lines{"Say right", "Count 7", "Footstep"}));
}

TEST_F(AnimClipEventTest, OneLongFrameFiresEveryPassItCovers) {
    // Kept above the length of the frame below, so that one step can cover it whole.
    engine.clock().maxFrameStep = 10;
    Frames(1, 2.25f);
    // 2.25 s holds two full loops and the start of a third. The Footstep at 2.25 lies on the end
    // of the span and is left for the next frame.
    EXPECT_EQ(receiver->calls, (Lines{"Count 7", "Footstep", "Say left", "Say right", "Count 7",
                                      "Footstep", "Say left", "Say right", "Count 7"}));
}

TEST_F(AnimClipEventTest, NothingFiresWhileTimeStandsStill) {
    // Either factor at 0 is enough by itself. A frame without time covers an empty span, so not
    // even the event at time 0 fires.
    engine.clock().timeScale = 0;
    Frames(5, kStep);
    walker->speed = 0;
    engine.clock().timeScale = 1;
    Frames(5, kStep);
    EXPECT_TRUE(receiver->calls.empty());
}

TEST_F(AnimClipEventTest, AClipThatDoesNotLoopFiresOnceAndHoldsItsLastFrame) {
    Frames(1, kStep);
    receiver->calls.clear();
    walker->SetTrigger("Die");
    Frames(12, kStep);
    // The int argument reaches the float method as a float.
    EXPECT_EQ(receiver->calls, (Lines{"Volume 2"}));
    EXPECT_EQ(walker->currentStateName(), "Dying");
    // Twelve steps of 0.125 s make about three lengths of the 0.5 s clip: the normalised time runs
    // on past 1, but the event at 1 is not repeated.
    EXPECT_GT(walker->normalizedTime(), 2);
}

TEST_F(AnimClipEventTest, EveryComponentThatCanTakeTheEventGetsIt) {
    Receiver* second = walker->object().AddComponent<Receiver>();
    Listener* listener = walker->object().AddComponent<Listener>();
    Frames(8, kStep);
    EXPECT_EQ(second->calls, receiver->calls);
    // A method without an argument takes any event; one of another argument type is skipped.
    EXPECT_EQ(listener->calls, (Lines{"Say"}));
}

TEST_F(AnimClipEventTest, AnEventThatSwitchesTheControllerOffEndsThePassThere) {
    Frames(1, kStep);
    walker->SetTrigger("Trip");
    // Enters Tripping and stops short of its first event at 0.25.
    Frames(1, kStep);
    receiver->calls.clear();
    engine.clock().maxFrameStep = 10;
    // Long enough to cover both Stop at 0.25 and Footstep at 0.5; Footstep is dropped because Stop
    // has switched the controller off by then.
    Frames(1, 1.f);
    EXPECT_EQ(receiver->calls, (Lines{"Stop"}));
    EXPECT_FALSE(walker->enabled());
}

}  // namespace
}  // namespace sk::anim_test
