/*
 * Checks which fighters can collect a gun lying in the arena, and when a thrown gun becomes
 * collectable. The fixture first lets the starting pistol arrive, so each test begins with one
 * collected gun and reads a pickup as a count of two. The contact table lays a gun on a tagged
 * body, runs one frame and inspects both gun and inventory. The other tests throw a gun with
 * MoveBakAlittle and follow its position and collider frame by frame.
 */
#include "game/items/gun_pickable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "game/items/throw_out.h"
#include "tests/game/items/gun_fixture.h"

namespace skirmish {
namespace {

using sk::Vector3;
using test::kStep;

constexpr Vector3 kAway{5, 0, 0};

class GunPickableTest : public test::GunTest {
  protected:
    void SetUp() override {
        GunTest::SetUp();
        RunFor(PlayerWeaponManager::kDefaultGunDelay + 2 * kStep);  // the pistol is in hand
    }
    bool Armed(const GunPickable& gun) const {
        return gun.object().GetComponent<sk::BoxCollider>()->enabled();
    }
};

enum class Outcome { Taken, Destroyed, Untouched };

struct Contact {
    const char* name;
    const char* tag;
    Outcome outcome;
};

class GunContactTest : public GunPickableTest, public ::testing::WithParamInterface<Contact> {};

TEST_P(GunContactTest, TheFightersTagDecides) {
    const Contact& c = GetParam();
    const bool isPlayer = std::string(c.tag) == "Player";
    // Other bodies stand at kAway, out of the player's reach, so a change to the gun there can
    // only come from the tagged body.
    sk::SceneObject* fighter = isPlayer ? player : Body(c.tag, kAway);
    GunPickable* gun = Lay(2, fighter->transform().position());
    // The reference turns false once the object is destroyed, so it is tested before the raw gun
    // pointer is used; the Destroyed case never touches that pointer.
    sk::Ref<sk::SceneObject> lying = &gun->object();
    Frames(1);

    switch (c.outcome) {
        case Outcome::Taken:
            ASSERT_TRUE(lying);
            EXPECT_FALSE(lying->activeSelf());
            EXPECT_FALSE(Armed(*gun));
            // Slot 0 holds the pistol, so the new gun must be in slot 1.
            ASSERT_EQ(inventory->collected_guns.size(), 2u);
            EXPECT_EQ(Held(1).gunSo.get(), Definition(2));
            break;
        case Outcome::Destroyed:
            EXPECT_FALSE(lying);
            EXPECT_EQ(inventory->collected_guns.size(), 1u);
            break;
        case Outcome::Untouched:
            ASSERT_TRUE(lying);
            EXPECT_TRUE(lying->activeSelf());
            EXPECT_TRUE(Armed(*gun));
            EXPECT_EQ(inventory->collected_guns.size(), 1u);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Tags, GunContactTest,
                         ::testing::Values(Contact{"Player", "Player", Outcome::Taken},
                                           Contact{"Boss", "boss", Outcome::Destroyed},
                                           Contact{"Untagged", "", Outcome::Untouched},
                                           Contact{"Bullet", "bullet", Outcome::Untouched}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GunPickableTest, AThrownGunHopsToItsOffsetWithThreeLowHops) {
    GunPickable* gun = Lay(3, kAway);
    gun->MoveBakAlittle();
    EXPECT_FALSE(Armed(*gun));
    float highest = kAway.y;
    // Runs two steps past the wait and the hop, so the gun is at rest when its end position is
    // compared exactly.
    for (float t = 0; t < ThrowOut::kWaitSeconds + ThrowOut::kJumpSeconds + 2 * kStep; t += kStep) {
        Frames(1);
        highest = std::max(highest, gun->transform().position().y);
    }
    EXPECT_EQ(gun->transform().position(), kAway + ThrowOut::kOffset);
    EXPECT_NEAR(highest, kAway.y + ThrowOut::kJumpPower, 0.02f);
    EXPECT_TRUE(Armed(*gun));
}

// The collider is off until the hop starts, and back on for all of it.
TEST_F(GunPickableTest, AThrownGunIsNotTakenBeforeItsHopButIsWhileHopping) {
    GunPickable* gun = Lay(3, player->transform().position());
    gun->MoveBakAlittle();
    Frames(1);
    EXPECT_TRUE(gun->object().activeSelf());
    EXPECT_EQ(inventory->collected_guns.size(), 1u);
    EXPECT_TRUE(Armed(*gun));  // switched on as the hop began, in this frame's routines

    // The previous frame's contact check came before the collider was switched on; this is the
    // first one that can find the gun.
    Frames(1);
    EXPECT_FALSE(gun->object().activeSelf());
    EXPECT_EQ(inventory->collected_guns.size(), 2u);
}

}  // namespace
}  // namespace skirmish
