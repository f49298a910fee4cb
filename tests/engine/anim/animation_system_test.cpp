/*
 * Checks how the animation system steps its controllers: in which order, which of them count as
 * live, and what happens when one is switched off, switched back on or destroyed. The controllers
 * of a test share a graph with a single state, S, which a controller enters on its first step. On
 * entering, one behaviour writes the object's name to the shared journal and another disturbs
 * controller b, so the journal shows who was stepped and when.
 */
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "tests/engine/anim/anim_test_support.h"

namespace sk::anim_test {
namespace {

// Writes its object's name to the scene's first Journal on entering.
class SignIn : public StateBehaviour {
  public:
    void OnStateEnter(AnimationController& c) override {
        // The result of FindOne is used unchecked, so a Journal has to be in the scene before a
        // controller steps; the fixture creates it first.
        c.engine().FindOne<Journal>()->lines.push_back(c.object().name());
    }
};

// Switches off the controller of the root object named `target` on entering.
class SwitchOffTarget : public StateBehaviour {
  public:
    std::string target;
    static void Describe(RecordSchema<SwitchOffTarget>& s) {
        s.Field("target", &SwitchOffTarget::target);
    }
    void OnStateEnter(AnimationController& c) override {
        for (Transform* root : c.engine().roots()) {
            if (root->object().name() == target) {
                // A root with this name must carry a controller, as the pointer is not tested. The
                // target may be the controller that is entering: b switches itself off this way.
                root->object().GetComponent<AnimationController>()->setEnabled(false);
            }
        }
    }
};

// Switches the controller of the root object named `target` off and on again on entering.
class BlinkTarget : public StateBehaviour {
  public:
    std::string target;
    static void Describe(RecordSchema<BlinkTarget>& s) { s.Field("target", &BlinkTarget::target); }
    void OnStateEnter(AnimationController& c) override {
        for (Transform* root : c.engine().roots()) {
            if (root->object().name() == target) {
                auto* controller = root->object().GetComponent<AnimationController>();
                controller->setEnabled(false);
                controller->setEnabled(true);
            }
        }
    }
};

class AnimSystemTest : public AnimTest {
  protected:
    static void SetUpTestSuite() {
        // The graphs name these types as text and the loader refuses unknown names, so they are
        // registered before a fixture is built.
        StateBehaviourRegistry::Add<SignIn>("SignIn");
        StateBehaviourRegistry::Add<SwitchOffTarget>("SwitchOffTarget");
        StateBehaviourRegistry::Add<BlinkTarget>("BlinkTarget");
    }
    AnimationController* Make(const char* name) {
        return engine.CreateObject(name)->AddComponent<AnimationController>(graph);
    }

    Journal* journal = engine.CreateObject("journal")->AddComponent<Journal>();
    std::shared_ptr<const AnimatorGraph> graph = Graph(R"({
      "entry": "S",
      "states": [{"name": "S", "behaviours": [{"type": "SignIn"},
                                              {"type": "SwitchOffTarget", "fields": {"target": "b"}}]}]
    })");
};

TEST_F(AnimSystemTest, StepsControllersInCreationOrderWhateverTheirEnableHistory) {
    AnimationController* a = Make("a");
    AnimationController* b = Make("b");
    Make("c");
    a->setEnabled(false);
    b->setEnabled(false);
    b->setEnabled(true);
    a->setEnabled(true);
    EXPECT_EQ(engine.FindService<AnimationSystem>()->liveCount(), 3u);
    Frames(1);
    // a switches b off during the step: b is skipped, c still runs.
    EXPECT_EQ(journal->Take(), (Lines{"a", "c"}));
    EXPECT_EQ(engine.FindService<AnimationSystem>()->liveCount(), 2u);
    // b got no step above, so it enters S only now. a and c are already in S and write nothing.
    b->setEnabled(true);
    Frames(1);
    EXPECT_EQ(journal->Take(), (Lines{"b"}));
}

TEST_F(AnimSystemTest, AControllerSwitchedOffAndOnDuringTheStepKeepsItsTurn) {
    graph = Graph(R"({
      "entry": "S",
      "states": [{"name": "S", "behaviours": [{"type": "SignIn"},
                                              {"type": "BlinkTarget", "fields": {"target": "b"}}]}]
    })");
    Make("a");
    Make("b");
    Make("c");
    Frames(1);
    // a blinks b before its turn, b blinks itself and c blinks it afterwards, yet b signs in
    // exactly once, between the other two.
    EXPECT_EQ(journal->Take(), (Lines{"a", "b", "c"}));
    EXPECT_EQ(engine.FindService<AnimationSystem>()->liveCount(), 3u);
}

TEST_F(AnimSystemTest, ADestroyedControllerLeavesTheSystem) {
    AnimationController* a = Make("a");
    Make("c");
    engine.Destroy(&a->object());
    Frames(1);  // a is destroyed at the end of this frame, after its last step
    EXPECT_EQ(journal->Take(), (Lines{"a", "c"}));
    EXPECT_EQ(engine.FindService<AnimationSystem>()->liveCount(), 1u);
    Frames(1);
    // c stays in S and does not enter it again, so nothing is written.
    EXPECT_TRUE(journal->lines.empty());
}

}  // namespace
}  // namespace sk::anim_test
