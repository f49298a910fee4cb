/*
 * Checks that the rules set through Layers::SetMeet decide which colliders exchange enter and exit
 * notices and which solids stop a mover, while queries go by their own mask. The trigger tests
 * give each box a listener that writes to a shared log, run a frame, then compare the whole log,
 * so order and silence count as much as content. Pairs are expected to change during a frame, so
 * those tests step after each change, whereas a mover must obey the layers at the moment Move is
 * called.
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
using physics_test::Names;
using Strings = std::vector<std::string>;

constexpr int kPlayer = 8, kEnemy = 9, kPickups = 12;

// The rules are the engine's for the run: every test leaves them as it found them.
class LayerRulesTest : public ::testing::Test {
  protected:
    // Resetting on both sides keeps one test's rules out of the next. A failed ASSERT leaves the
    // test body early, but the destructor still runs.
    LayerRulesTest() { Layers::Reset(); }
    ~LayerRulesTest() override { Layers::Reset(); }

    Strings log;  // before the engine: its teardown must find it alive
    Engine engine;

    // Every box gets a listener, so one meeting writes two lines, one from each side.
    BoxCollider* Box(const std::string& name, Vector3 at, bool trigger, int layer) {
        BoxCollider* box =
            AddBox(engine, name, {.position = at, .trigger = trigger, .layer = layer});
        box->object().AddComponent<Listener>(log);
        return box;
    }
    void Step() { engine.Frame(0.02f); }
    // Empties the log in place, as the listeners hold a reference to it. Each call therefore
    // returns just the notices since the previous one.
    Strings Take() { return std::exchange(log, {}); }
};

TEST_F(LayerRulesTest, PairsFormOnlyBetweenLayersThatMeet) {
    struct Case {
        const char* what;
        int zoneLayer, otherLayer;
        bool otherIsTrigger;
        bool meet;  // whether the two layers are left meeting
    };
    const Case cases[] = {
        {"two triggers, layers meet", kPickups, kPlayer, true, true},
        {"two triggers, layers apart", kPickups, kPlayer, true, false},
        {"trigger and solid, layers apart", kPickups, kPlayer, false, false},
        {"one layer that does not meet itself", kPickups, kPickups, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layers::Reset();
        Layers::SetMeet(c.zoneLayer, c.otherLayer, c.meet);
        Strings heard;
        {
            // The inner scope destroys this world before the comparison, so a stray notice during
            // teardown would show up in `heard` as well.
            Engine world;
            AddBox(world, "zone", {.trigger = true, .layer = c.zoneLayer})
                ->object()
                .AddComponent<Listener>(heard);
            // Unit boxes at x = 0 and 0.5 share the span from 0 to 0.5. Moving this one to x = 9
            // parts them, so a meeting pair gives one enter and one exit per side.
            BoxCollider* other = AddBox(
                world, "other",
                {.position = {0.5f, 0, 0}, .trigger = c.otherIsTrigger, .layer = c.otherLayer});
            other->object().AddComponent<Listener>(heard);
            world.Frame(0.02f);
            other->transform().setPosition({9, 0, 0});
            world.Frame(0.02f);
        }
        const Strings both = {"zone enter other", "other enter zone", "zone exit other",
                              "other exit zone"};
        EXPECT_EQ(heard, c.meet ? both : Strings{});
    }
}

TEST_F(LayerRulesTest, OtherLayersStillPairWhereOnePairIsApart) {
    Layers::SetMeet(kPickups, kEnemy, false);
    Box("zone", {}, true, kPickups);
    // Enemy and player overlap the zone equally from opposite sides, so only the layer rule can
    // account for the enemy's silence.
    Box("enemy", {0.5f, 0, 0}, false, kEnemy);
    Box("player", {-0.5f, 0, 0}, false, kPlayer);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter player", "player enter zone"}));
}

TEST_F(LayerRulesTest, APairFollowsALayerChangeAtTheNextStep) {
    Layers::SetMeet(kPickups, kEnemy, false);
    Box("zone", {}, true, kPickups);
    BoxCollider* crate = Box("crate", {0.5f, 0, 0}, false, kPlayer);
    Step();
    ASSERT_EQ(Take(), (Strings{"zone enter crate", "crate enter zone"}));
    crate->object().setLayer(kEnemy);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone exit crate", "crate exit zone"}));
    // The boxes still overlap, but the exit must be told once, not again at every step.
    Step();
    EXPECT_TRUE(Take().empty());
    crate->object().setLayer(kPlayer);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter crate", "crate enter zone"}));
}

TEST_F(LayerRulesTest, APairFollowsARuleChangeAtTheNextStep) {
    Box("zone", {}, true, kPickups);
    Box("crate", {0.5f, 0, 0}, false, kPlayer);
    Step();
    ASSERT_EQ(Take(), (Strings{"zone enter crate", "crate enter zone"}));
    // Neither collider changes here, so the rule alone must end the pair. The crate's layer comes
    // first, unlike in the table test: the order of the arguments must not matter.
    Layers::SetMeet(kPlayer, kPickups, false);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone exit crate", "crate exit zone"}));
    Layers::SetMeet(kPlayer, kPickups, true);
    Step();
    EXPECT_EQ(Take(), (Strings{"zone enter crate", "crate enter zone"}));
}

// A wall whose near face is x = 3 and a mover (radius 0.5) at the origin.
class MoverLayerRulesTest : public LayerRulesTest {
  protected:
    // These initialisers run after the base constructor, so the engine exists and the rules are
    // already reset.
    BoxCollider* wall =
        AddBox(engine, "wall", {.position = {3.5f, 0, 0}, .size = {1, 4, 40}, .layer = kEnemy});
    CharacterMover* mover = AddMover(engine, "player", {}, 0.5f, 2.f, kPlayer);
};

TEST_F(MoverLayerRulesTest, IsStoppedByASolidOnALayerItMeets) {
    mover->Move({10, 0, 0});
    EXPECT_LT(mover->transform().position().x + 0.5f, 3.f);
}

TEST_F(MoverLayerRulesTest, PassesThroughASolidOnALayerItDoesNotMeet) {
    Layers::SetMeet(kPlayer, kEnemy, false);
    mover->Move({10, 0, 0});
    EXPECT_EQ(mover->transform().position(), Vector3(10, 0, 0));
}

// No step between the change and the move: the sweep reads the layers itself.
TEST_F(MoverLayerRulesTest, SeesALayerChangeAtOnce) {
    Layers::SetMeet(kPlayer, kEnemy, false);
    Step();
    // The step above ran with the wall's layer apart from the player's. A mover relying on what
    // that step found would pass through; the second half checks the reverse, where it would
    // wrongly be stopped.
    wall->object().setLayer(kPlayer);
    mover->Move({10, 0, 0});
    EXPECT_LT(mover->transform().position().x + 0.5f, 3.f);
    mover->transform().setPosition({});
    Step();
    wall->object().setLayer(kEnemy);
    mover->Move({10, 0, 0});
    EXPECT_EQ(mover->transform().position(), Vector3(10, 0, 0));
}

// Queries bring their own mask: layers that meet nothing are still found.
TEST_F(LayerRulesTest, QueriesSeeCollidersOfLayersThatMeetNothing) {
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        for (int other = 0; other < Layers::kCount; ++other) {
            Layers::SetMeet(layer, other, false);
        }
    }
    // The three stand 3 units out along +x, +z and -x, so each ray below has one in its path.
    // Their near sides are at 2.5, within the sphere's radius of 3.
    AddBox(engine, "wall", {.position = {3, 0, 0}, .layer = kEnemy});
    AddBox(engine, "pickup", {.position = {0, 0, 3}, .trigger = true, .layer = kPickups});
    AddMover(engine, "player", {-3, 0, 0}, 0.5f, 2.f, kPlayer);
    Step();
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 3)), (Strings{"wall", "pickup", "player"}));
    EXPECT_EQ(Names(Physics::OverlapSphere({}, 3, LayerMask::Of(kPickups))), (Strings{"pickup"}));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({}, Vector3::right(), 10, LayerMask::All(), &hit));
    EXPECT_EQ(hit.collider->object().name(), "wall");
    ASSERT_TRUE(Physics::Raycast({}, Vector3::forward(), 10, LayerMask::Of(kPickups), &hit));
    EXPECT_EQ(hit.collider->object().name(), "pickup");
    ASSERT_TRUE(Physics::Raycast({}, Vector3::left(), 10, LayerMask::Of(kPlayer), &hit));
    EXPECT_EQ(hit.collider->object().name(), "player");
}

}  // namespace
}  // namespace sk
