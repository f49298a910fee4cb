/*
 * Runs bombs through their countdown and blast and checks what they show, whom they hurt and what
 * they leave alone. MakeBomb assembles a bomb whose first frame is still to come. The timing tests
 * then step the engine until the model is switched off, which marks the explosion, while the
 * damage tests call DamagaeAround directly and need no countdown. Targets must be on the kFighters
 * layer to be reached, so tests that use players, opponents or boxes move them there first.
 */
#include "game/items/bomb_explosion.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/camera/camera_noise.h"
#include "engine/camera/virtual_camera.h"
#include "engine/ui/text.h"
#include "tests/game/items/items_fixture.h"
#include "tests/game/player/damage_recorder.h"

namespace skirmish::items_test {
namespace {

using player_test::DamageCall;
using player_test::DamageRecorder;

constexpr int kFighters = 8;  // the layer the blast reaches in these tests

// The parts of one bomb, owned by the engine. Tests read the model and label after the explosion,
// which relies on the bomb switching them off and not destroying them.
struct Bomb {
    sk::SceneObject* root = nullptr;
    BombExplosion* bomb = nullptr;
    sk::SceneObject* model = nullptr;
    sk::Text* label = nullptr;
};

class BombTest : public ItemsTest {
  protected:
    // Gives the director from the base fixture a camera to shake, with the noise at 0 so that a
    // shake shows as a gain of 1.
    void SetUp() override {
        ItemsTest::SetUp();
        sk::SceneObject* camera = engine.CreateObject("ShakeCam");
        director->shakingCam = camera->AddComponent<sk::VirtualCamera>();
        noise = camera->AddComponent<sk::CameraNoise>();
        noise->frequencyGain = 0;
    }

    // A bomb at the origin reaching kFighters within 2 units, its first frame still to come.
    Bomb MakeBomb(sk::Vector3 at = {}) {
        Bomb b;
        b.root = engine.CreateDormant("Bomb");
        b.root->transform().setPosition(at);
        b.bomb = b.root->AddComponent<BombExplosion>();
        b.model = Child(b.root, "Model");
        b.label = Child(b.root, "Count")->AddComponent<sk::Text>();
        // The text the label has before the bomb first changes it; the countdown test takes it as
        // its starting point.
        b.label->setText("3");
        b.bomb->count_back_3_to_1 = b.label;
        b.bomb->particleBomb = test::FindTemplate(*items, "blast");
        b.bomb->targetMask = sk::LayerMask::Of(kFighters);
        b.bomb->effectRange = 2;
        // Last, after the position and all fields are set, so the bomb starts with its final
        // values.
        engine.BringToLife(*b.root);
        return b;
    }

    // A target that records each damage call, with a collider for the blast to find. Passing
    // another layer puts it outside the bomb's mask.
    DamageRecorder* Receiver(sk::Vector3 at, int layer = kFighters) {
        sk::SceneObject* o = engine.CreateObject("Receiver");
        o->setLayer(layer);
        o->transform().setPosition(at);
        o->AddComponent<sk::BoxCollider>();
        return o->AddComponent<DamageRecorder>();
    }

    sk::CameraNoise* noise = nullptr;
};

// Each second is a sum of frame times, so a step may end a frame late.
TEST_F(BombTest, ItCountsTwoOneZeroASecondApartAndExplodesAboutFourSecondsAfterItsFirstFrame) {
    Bomb b = MakeBomb();
    std::vector<std::pair<std::string, float>> shown;
    float explodedAt = -1;
    // Raised after each frame, so t is 0 during the bomb's first frame and the times below count
    // from there.
    float t = 0;
    // The limit of 5 seconds ends the loop if the bomb fails to explode; explodedAt then stays at
    // -1 and the check below fails.
    while (t < 5 && explodedAt < 0) {
        engine.Frame(0.02f);
        // Records a text only when it differs from the last one seen, so three entries mean three
        // changes: "2" near 1 second, "1" near 2 and "0" near 3.
        if (b.label->text() != (shown.empty() ? "3" : shown.back().first)) {
            shown.emplace_back(b.label->text(), t);
        }
        if (!b.model->activeSelf()) {
            explodedAt = t;
        }
        t += 0.02f;
    }
    ASSERT_EQ(shown.size(), 3u);
    const char* counts[] = {"2", "1", "0"};
    for (size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].first, counts[i]);
        EXPECT_NEAR(shown[i].second, 1.f + static_cast<float>(i), 0.1f) << counts[i];
    }
    EXPECT_NEAR(explodedAt, 4, 0.1f);
    EXPECT_FALSE(b.label->object().activeSelf());
    EXPECT_EQ(b.bomb->counter, 0);
}

TEST_F(BombTest, TheExplosionPlaysItsEffectWhereTheBombLiesAndShakesTheCameraHalfASecond) {
    Bomb b = MakeBomb({1, 0, -2});
    // Puts the count at its end, so the test need not sit through the numbers.
    b.bomb->counter = 0;
    while (b.model->activeSelf()) {
        engine.Frame(0.02f);
    }
    ASSERT_EQ(Roots("Blast"), 1);
    for (const sk::Transform* root : engine.roots()) {
        if (root->object().name() == "Blast") {
            EXPECT_EQ(root->position(), (sk::Vector3{1, 0, -2}));
        }
    }
    EXPECT_EQ(noise->frequencyGain, 1);
    // Just past the half second, which leaves room for the frame in which the wait ends.
    RunFor(0.52f);
    EXPECT_EQ(noise->frequencyGain, 0);
    RunFor(5);
    EXPECT_EQ(Roots("Blast"), 1) << "a bomb explodes once";
}

enum class Kind { Receiver, Player, ArmouredPlayer, Opponent, Boss, Box };

// One target in one place, and whether the blast should reach it.
struct Placement {
    const char* what;
    Kind kind;
    float x;  // the target's centre; its collider is a unit box
    bool hit;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter, so a
// failure names the case in words.
void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.what;
}

class BombRangeTest : public BombTest, public ::testing::WithParamInterface<Placement> {};

// A unit box at x reaches back to x - 0.5: at 2.4 it touches the 2-unit sphere, at 2.6 it does
// not. The damage does not fall off with distance.
TEST_P(BombRangeTest, EveryReceiverWhoseColliderTouchesTheBlastTakesTheFullDamageOnce) {
    // The bomb is at the origin, so a target's x is also its distance from the blast's centre.
    Bomb b = MakeBomb();
    const Placement& p = GetParam();
    const sk::Vector3 at{p.x, 0, 0};
    switch (p.kind) {
        case Kind::Receiver: {
            DamageRecorder* target = Receiver(at);
            b.bomb->DamagaeAround();
            // A hit is exactly one call with the full 60, the same at the centre as at 2.4 units;
            // a miss is an empty list, not a call with 0.
            const std::vector<DamageCall> expected =
                p.hit ? std::vector<DamageCall>{{60, false, false}} : std::vector<DamageCall>{};
            EXPECT_EQ(target->calls, expected);
            break;
        }
        case Kind::Player:
        case Kind::ArmouredPlayer: {
            player_test::PlayerParts target = MakePlayer(false, at);
            target.root->setLayer(kFighters);
            target.armor->armorWeared = p.kind == Kind::ArmouredPlayer;
            b.bomb->DamagaeAround();
            // Armour takes 3 off the blast, so an armoured player drops from 100 to 43 and an
            // unarmoured one to 40.
            const int taken = p.kind == Kind::ArmouredPlayer ? 57 : 60;
            EXPECT_EQ(target.health->_healthSystem->Health(), p.hit ? 100 - taken : 100);
            break;
        }
        case Kind::Opponent:
        case Kind::Boss: {
            // Opponents and bosses share a case because both start at 100 and lose the full 60.
            enemy_test::Opponent target = Make(p.kind == Kind::Boss, at);
            target.root->setLayer(kFighters);
            b.bomb->DamagaeAround();
            EXPECT_EQ(target.health->_healthSystem->Health(), p.hit ? 40 : 100);
            break;
        }
        case Kind::Box: {
            Box target = MakeBox(29, false, at);
            target.root->setLayer(kFighters);
            b.bomb->DamagaeAround();
            EXPECT_EQ(target.controller->IsDead(), p.hit) << "60 bursts any count at once";
            break;
        }
    }
}

// The near and far places bracket the edge by a tenth of a unit: a box at 2.4 begins at 1.9,
// inside the range of 2, and one at 2.6 begins at 2.1, outside it.
INSTANTIATE_TEST_SUITE_P(
    Targets, BombRangeTest,
    ::testing::Values(Placement{"player 1 unit away", Kind::Player, 1, true},
                      Placement{"armoured player 1 unit away", Kind::ArmouredPlayer, 1, true},
                      Placement{"player 4 units away", Kind::Player, 4, false},
                      Placement{"receiver in range", Kind::Receiver, 2.4f, true},
                      Placement{"receiver just outside", Kind::Receiver, 2.6f, false},
                      Placement{"receiver at the centre", Kind::Receiver, 0, true},
                      Placement{"opponent in range", Kind::Opponent, 2.4f, true},
                      Placement{"opponent just outside", Kind::Opponent, 2.6f, false},
                      Placement{"boss in range", Kind::Boss, 1, true},
                      Placement{"boss just outside", Kind::Boss, 2.6f, false},
                      Placement{"box in range", Kind::Box, 2.4f, true},
                      Placement{"box just outside", Kind::Box, 2.6f, false}));

TEST_F(BombTest, EachColliderOnTheMaskCountsAndOnlyTheColliderOwnObjectsReceiverIsHit) {
    Bomb b = MakeBomb();
    DamageRecorder* twice = Receiver({1, 0, 0});
    // The second collider makes the blast meet the same object twice, and the receiver is called
    // once for each: two calls of 60.
    twice->object().AddComponent<sk::BoxCollider>();
    // The parent's own collider is far out of range at x = 9, so damage could come only through
    // its part, which is in range and on the mask. The blast does not look for a receiver further
    // up.
    DamageRecorder* parent = Receiver({9, 0, 0});
    sk::SceneObject* part = Child(&parent->object(), "Part");
    part->setLayer(kFighters);
    part->transform().setPosition({0, 0, 1});
    part->AddComponent<sk::BoxCollider>();
    // As close as the part above but on layer 0, so the mask alone keeps it from being hit.
    DamageRecorder* offMask = Receiver({0, 0, 1}, 0);

    b.bomb->DamagaeAround();
    EXPECT_EQ(twice->calls, (std::vector<DamageCall>{{60, false, false}, {60, false, false}}));
    EXPECT_TRUE(parent->calls.empty()) << "a part without a receiver is passed over";
    EXPECT_TRUE(offMask->calls.empty());
}

TEST_F(BombTest, ASecondBombInRangeIsNotSetOff) {
    Bomb first = MakeBomb();
    // Only the first bomb has its count cut short. The second is 0.5 units away with a collider on
    // the mask, so the blast does meet it, yet its model and label must stay on.
    first.bomb->counter = 0;
    Bomb second = MakeBomb({0.5f, 0, 0});
    second.root->AddComponent<sk::BoxCollider>();
    second.root->setLayer(kFighters);
    while (first.model->activeSelf()) {
        engine.Frame(0.02f);
    }
    EXPECT_TRUE(second.model->activeSelf());
    EXPECT_TRUE(second.label->object().activeSelf());
}

// Thrown out of a box like the other items, but its collider is left as it was either way.
TEST_F(BombTest, ThrownOutItHopsToItsOffsetAndKeepsItsColliderAsItWas) {
    for (const bool on : {false, true}) {
        Bomb b = MakeBomb({1, 0, 2});
        auto* collider = b.root->AddComponent<sk::BoxCollider>();
        collider->setEnabled(on);
        b.bomb->MoveBakAlittle();
        EXPECT_EQ(collider->enabled(), on);
        // Checked in the middle of the hop as well as before and after it, since a collider
        // switched off for the flight and restored at the end would pass the other checks.
        RunFor(0.1f);
        EXPECT_EQ(collider->enabled(), on);
        // Each pass takes about 1.6 seconds, so even the bomb of the first pass is still short of
        // its explosion near 4 seconds when the test ends. From (1, 0, 2) the bomb lands at (0.55,
        // 0, 2.36).
        RunFor(1.5f);
        const sk::Vector3 end = b.root->transform().position();
        EXPECT_NEAR(end.x, 1 - 0.45f, 1e-4f);
        EXPECT_NEAR(end.y, 0, 1e-4f);
        EXPECT_NEAR(end.z, 2 + 0.36f, 1e-4f);
        EXPECT_EQ(collider->enabled(), on);
    }
}

TEST_F(BombTest, AnOpponentKilledByABombEarnsThePlayerNoKill) {
    Bomb b = MakeBomb();
    // Enough to kill in one blast, as an opponent starts with 100 health; the usual 60 would leave
    // it alive.
    b.bomb->damageAmount = 100;
    enemy_test::Opponent target = Make(false, {1, 0, 0});
    target.root->setLayer(kFighters);
    b.bomb->DamagaeAround();
    EXPECT_TRUE(target.controller->IsDead());
    EXPECT_EQ(director->enemyCount, 2);
    EXPECT_EQ(flow->myKillCount, 0);
}

}  // namespace
}  // namespace skirmish::items_test
