/*
 * Checks the throw-out motion on its own, with a bare component and a box in a small engine and no
 * game objects. ThrowOutItem starts a short wait, then a hop to an offset, and two switches decide
 * the collider's state in each phase. The tests advance the engine by hand in steps chosen to fall
 * before, just after or well past the 0.01 s wait.
 */
#include "game/items/throw_out.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/scene/engine.h"

namespace skirmish {
namespace {

class Item : public sk::Component {};

class ThrowOutTest : public ::testing::Test {
  protected:
    // Away from the origin, so landing at the bare offset instead of start plus offset would be
    // noticed.
    static constexpr sk::Vector3 kStart{1, 0.2f, 2};

    sk::Engine engine;
    // These members are initialised in declaration order: the engine must come first, then the
    // object, then its components.
    sk::SceneObject* object = engine.CreateObject("item");
    sk::BoxCollider* collider = object->AddComponent<sk::BoxCollider>();
    Item* item = object->AddComponent<Item>();

    void SetUp() override {
        collider->isTrigger = true;
        object->transform().setPosition(kStart);
    }
    sk::Vector3 Position() const { return object->transform().position(); }
};

struct Switches {
    bool offFirst;
    bool onAtJump;
    bool enabledDuringWait;
    bool enabledWhileHopping;
};

// The four rows of the item table: gun, armour and money; heal; bomb; and the fourth pairing.
TEST(ThrowOutSwitchesTest, TheColliderFollowsTheTwoSwitches) {
    for (const Switches row :
         {Switches{true, true, false, true}, Switches{false, true, true, true},
          Switches{false, false, true, true}, Switches{true, false, false, false}}) {
        SCOPED_TRACE(testing::Message()
                     << "off first " << row.offFirst << ", on at jump " << row.onAtJump);
        // Each row gets a fresh engine, so no earlier item or running hop affects it.
        sk::Engine engine;
        sk::SceneObject* o = engine.CreateObject("item");
        sk::BoxCollider* box = o->AddComponent<sk::BoxCollider>();
        ThrowOutItem(*o->AddComponent<Item>(), {ThrowOut::kOffset, row.offFirst, row.onAtJump});
        EXPECT_EQ(box->enabled(), row.enabledDuringWait);
        engine.Frame(0.005f);
        EXPECT_EQ(box->enabled(), row.enabledDuringWait) << "the wait is 0.01 s";
        // Brings the total to 0.015 s, just past the wait.
        engine.Frame(0.01f);
        EXPECT_EQ(box->enabled(), row.enabledWhileHopping);
        EXPECT_NE(o->transform().position(), sk::Vector3::zero()) << "the hop has begun";
    }
}

TEST_F(ThrowOutTest, HopsThreeTimesAndLandsOnTheOffsetAfterOneAndAHalfSeconds) {
    ThrowOutItem(*item, {});
    engine.Frame(0.005f);
    EXPECT_EQ(Position(), kStart) << "nothing moves during the wait";
    float highest = kStart.y;
    int hops = 0;
    bool rising = false;
    float previous = kStart.y;
    // 160 frames of 0.01 s make 1.6 s, enough for the rest of the wait and the whole hop.
    for (int i = 0; i < 160; ++i) {
        engine.Frame(0.01f);
        const float y = Position().y;
        highest = std::max(highest, y);
        // A hop is counted at its peak, when the height first falls after rising; resting on the
        // ground adds none.
        if (rising && y < previous) {
            ++hops;
        }
        rising = y > previous;
        previous = y;
    }
    const sk::Vector3 end = kStart + ThrowOut::kOffset;
    EXPECT_NEAR(Position().x, end.x, 1e-4f);
    EXPECT_NEAR(Position().y, end.y, 1e-4f);
    EXPECT_NEAR(Position().z, end.z, 1e-4f);
    EXPECT_NEAR(highest, kStart.y + ThrowOut::kJumpPower, 0.01f);
    EXPECT_EQ(hops, ThrowOut::kJumps);
}

TEST_F(ThrowOutTest, TheEndPointIsTakenFromWhereTheItemStandsWhenTheHopStarts) {
    ThrowOutItem(*item, {{0.5f, 0, -0.5f}});
    const sk::Vector3 moved{3, 0, 3};
    // Moved after the call but during the wait. The end is 3 + 0.5 and 3 - 0.5; taken from kStart
    // at the call, it would have been 1.5 on both axes.
    object->transform().setPosition(moved);
    for (int i = 0; i < 100; ++i) {
        engine.Frame(0.02f);
    }
    EXPECT_NEAR(Position().x, 3.5f, 1e-4f);
    EXPECT_NEAR(Position().z, 2.5f, 1e-4f);
}

TEST_F(ThrowOutTest, TheColliderComesBackAtTheStartOfTheHopNotTheEnd) {
    ThrowOutItem(*item, {});
    engine.Frame(0.02f);
    EXPECT_TRUE(collider->enabled());
    EXPECT_LT((Position() - (kStart + ThrowOut::kOffset)).magnitude(), 0.58f);
    EXPECT_GT((Position() - (kStart + ThrowOut::kOffset)).magnitude(), 0.5f) << "still hopping";
}

}  // namespace
}  // namespace skirmish
