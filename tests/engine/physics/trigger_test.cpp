/*
 * Checks when colliders report entering and leaving a trigger, and in what order. Box puts a
 * Listener beside each box it makes, and the listeners write into one shared log. A test moves or
 * switches colliders, runs Step so that the engine works out who touches whom, then compares what
 * Take returns. Notices come from a step, not from the change itself, so a Step has to stand
 * between a change and its expectation. A pair with one listener on each side gives two lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/physics_fixture.h"

namespace sk {
namespace {

using physics_test::AddBox;
using physics_test::AddMover;
using physics_test::Listener;
using Strings = std::vector<std::string>;

class PhysicsTriggerTest : public ::testing::Test {
  protected:
    Strings log;  // before the engine: its teardown must find it alive
    Engine engine;

    BoxCollider* Box(const std::string& name, Vector3 at, bool trigger, Vector3 size = {1, 1, 1}) {
        BoxCollider* box = AddBox(engine, name, {.position = at, .size = size, .trigger = trigger});
        box->object().AddComponent<Listener>(log);
        return box;
    }
    // The tests count on one fixed step per call: Pusher below logs a single "push" for it.
    void Step() { engine.Frame(0.02f); }
    // Leaves the log empty, so the next expectation sees only what was heard since this call.
    Strings Take() { return std::exchange(log, {}); }
};

TEST_F(PhysicsTriggerTest, ABoxMovingThroughATriggerEntersOnceAndExitsOnce) {
    Box("zone", {}, true, {2, 2, 2});
    BoxCollider* crate = Box("crate", {-5, 0, 0}, false);
    Strings heard;
    // Multiples of 0.5 are exact in a float, so the crate stands at exactly -1.5 and 1.5, where
    // the faces just meet.
    for (float x = -5; x <= 5; x += 0.5f) {
        crate->transform().setPosition({x, 0, 0});
        Step();
        for (const std::string& line : Take()) {
            // Four characters are enough to tell the positions apart: -1.500000 becomes "-1.5" and
            // 2.000000 becomes "2.00".
            heard.push_back(std::to_string(x).substr(0, 4) + " " + line);
        }
    }
    // Faces touch at |x| = 1.5: touching already counts, 2.0 is apart.
    EXPECT_EQ(heard, (Strings{"-1.5 zone enter crate", "-1.5 crate enter zone",
                              "2.00 zone exit crate", "2.00 crate exit zone"}));
}

TEST_F(PhysicsTriggerTest, EnterComesInTheFixedStepThatMadeTheTouch) {
    // Moves its object from inside the fixed step and notes it in the listeners' log, so the order
    // of the lines shows that the pair is found after OnFixedStep but within the same step.
    struct Pusher : Component {
        explicit Pusher(Strings& log) : log(log) {}
        void OnFixedStep() override {
            log.push_back("push");
            transform().setPosition({0, 0, 0});
        }
        Strings& log;
    };
    Box("zone", {}, true);
    BoxCollider* crate = Box("crate", {9, 0, 0}, false);
    Step();
    EXPECT_TRUE(Take().empty());
    crate->object().AddComponent<Pusher>(log);
    Step();
    EXPECT_EQ(Take(), (Strings{"push", "zone enter crate", "crate enter zone"}));
}

TEST_F(PhysicsTriggerTest, ExitsBeforeEntersAndEachInJoinOrder) {
    Box("zone", {}, true, {2, 2, 2});
    BoxCollider* a = Box("a", {9, 0, 0}, false);
    BoxCollider* b = Box("b", {0, 0, 0}, false);
    BoxCollider* c = Box("c", {9, 0, 0}, false);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter b", "b enter zone"}));
    // c is moved before a, yet a is heard first below: the order follows when the boxes were made,
    // not when they moved.
    c->transform().setPosition({0, 0.5f, 0});
    a->transform().setPosition({0, -0.5f, 0});
    b->transform().setPosition({9, 0, 0});
    Step();
    EXPECT_EQ(Take(), (Strings{"zone exit b", "b exit zone", "zone enter a", "a enter zone",
                               "zone enter c", "c enter zone"}));
}

// Rock and stone meet at y = 0, which would count as touching, but a pair needs at least one
// trigger. That leaves zone with three others and aura with two solids: five pairs, ten lines.
TEST_F(PhysicsTriggerTest, TwoTriggersPairButTwoSolidsDoNot) {
    Box("zone", {}, true);
    Box("aura", {0.5f, 0, 0}, true);
    Box("rock", {0, 0.5f, 0}, false);
    Box("stone", {0, -0.5f, 0}, false);
    Step();
    EXPECT_EQ(Take(),
              (Strings{"zone enter aura", "aura enter zone", "zone enter rock", "rock enter zone",
                       "zone enter stone", "stone enter zone", "aura enter rock", "rock enter aura",
                       "aura enter stone", "stone enter aura"}));
}

TEST_F(PhysicsTriggerTest, CollidersOfOneObjectDoNotPair) {
    BoxCollider* zone = Box("zone", {}, true);
    // The zone is a trigger and would pair with this second box if it belonged to another object.
    zone->object().AddComponent<BoxCollider>();
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, EveryEnabledComponentOfBothObjectsHears) {
    BoxCollider* zone = Box("zone", {}, true);
    Box("crate", {}, false);
    // With the one from Box the zone now has three listeners, one of them off, so its line comes
    // twice and the crate's once.
    zone->object().AddComponent<Listener>(log)->setEnabled(false);
    zone->object().AddComponent<Listener>(log);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter crate", "zone enter crate", "crate enter zone"}));
}

TEST_F(PhysicsTriggerTest, AColliderSwitchedOnInsideATriggerEntersOnTheNextStep) {
    Box("zone", {}, true);
    BoxCollider* crate = Box("crate", {}, false);
    crate->setEnabled(false);
    Step();
    EXPECT_TRUE(Take().empty());
    crate->setEnabled(true);
    EXPECT_TRUE(Take().empty());  // not at once
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter crate", "crate enter zone"}));
}

TEST_F(PhysicsTriggerTest, LeavingTheWorldInsideSendsNoExitAndComingBackEntersAgain) {
    Box("zone", {}, true);
    BoxCollider* crate = Box("crate", {}, false);
    BoxCollider* barrel = Box("barrel", {}, false);
    CharacterMover* ghost = AddMover(engine, "ghost", {});
    ghost->object().AddComponent<Listener>(log);
    Step();
    // Three solids inside one trigger make three pairs of two lines; the solids do not pair with
    // each other.
    EXPECT_EQ(Take().size(), 6u);

    // Three ways out of the world: the collider off, its object off, its object destroyed. The
    // zone's listener stays on throughout, so an exit would be heard.
    crate->setEnabled(false);
    barrel->object().SetActive(false);
    engine.Destroy(&ghost->object());
    // A destroyed object lasts until the end of its frame, so only the second step runs without
    // the ghost.
    Step();
    Step();
    EXPECT_TRUE(Take().empty());

    crate->setEnabled(true);
    barrel->object().SetActive(true);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter crate", "crate enter zone", "zone enter barrel",
                               "barrel enter zone"}));
}

TEST_F(PhysicsTriggerTest, ANoticeThatSwitchesAnotherColliderOffDropsItsPendingNotices) {
    // Switches the victim off in the middle of handing out notices. The victim is made after
    // "first", so its own pair is still waiting at that moment.
    struct Grabber : Component {
        void OnVolumeEnter(Collider& other) override {
            if (other.object().name() == "first") {
                victim->setEnabled(false);
            }
        }
        Collider* victim = nullptr;
    };
    BoxCollider* zone = Box("zone", {}, true);
    Box("first", {}, false);
    BoxCollider* second = Box("second", {}, false);
    zone->object().AddComponent<Grabber>()->victim = second;
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter first", "first enter zone"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

TEST_F(PhysicsTriggerTest, AMoverWalkingIntoATriggerEntersIt) {
    // The near face is at x = 2.5 and the mover's side starts at 0.5, so the first step is silent.
    // Move changes the position at once, but the notice waits for the next step.
    Box("pickup", {3, 0, 0}, true);
    CharacterMover* player = AddMover(engine, "player", {});
    player->object().AddComponent<Listener>(log);
    Step();
    EXPECT_TRUE(Take().empty());
    player->Move({2.5f, 0, 0});  // a trigger does not stop it: its side reaches x = 3
    EXPECT_NEAR(player->transform().position().x, 2.5f, 1e-5f);
    Step();
    EXPECT_EQ(Take(), (Strings{"pickup enter player", "player enter pickup"}));
}

TEST_F(PhysicsTriggerTest, ATriggerTurnedSolidLetsGo) {
    BoxCollider* zone = Box("zone", {}, true);
    Box("crate", {}, false);
    Step();
    Take();
    // Nothing moves here: the pair ends because neither side is a trigger any more, and unlike
    // switching a collider off this does send exits.
    zone->isTrigger = false;
    Step();
    EXPECT_EQ(Take(), (Strings{"zone exit crate", "crate exit zone"}));
    zone->isTrigger = true;
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter crate", "crate enter zone"}));
}

}  // namespace
}  // namespace sk
