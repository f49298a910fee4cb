// The armour, heal and money pickups met by each kind of fighter, through real trigger contacts.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/physics/box_collider.h"
#include "game/items/armor.h"
#include "game/items/heal_up_3d.h"
#include "game/items/money_script.h"
#include "game/items/throw_out.h"
#include "game/player/armor_so.h"
#include "tests/game/player/player_fixture.h"

namespace skirmish {
namespace {

using enemy_test::Opponent;
using player_test::PlayerParts;

enum class Kind { Armour, Heal, Money };
enum class Fighter { Player, Opponent, Boss };
enum class Outcome {
    Stays,      // waiting for someone else
    UsedUp,     // deactivated
    Destroyed,  // gone from the scene
    Inert,      // left lying, its pickup component removed
};

// Whoever touched the item, with the health record the item may change.
struct Toucher {
    sk::SceneObject* root = nullptr;
    HealthSystem* record = nullptr;
    PlayerArmorController* armor = nullptr;
};

// Puts one fighter and one pickup into the player's arena. Make and Item share the same default
// position, so a test that passes no position gets a contact in the next physics step.
class PickupTest : public player_test::PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        piece.armorType = ArmorType::body_up;
        // Worn armour raises a full fighter from 100 to 120, the figure the contact table expects.
        piece.additional_heal = 20;
    }

    // Returns either kind of fighter in the same shape, so that one test body can check them all.
    // The health record and the armour controller are both filled in for each kind.
    Toucher Make(Fighter fighter, sk::Vector3 at = {2, 1, 3}) {
        Toucher t;
        if (fighter == Fighter::Player) {
            PlayerParts p = MakePlayer(false, at);
            t = {p.root, p.health->_healthSystem.get(), p.armor};
        } else {
            Opponent o = EnemyTest::Make(fighter == Fighter::Boss, at);
            // An armour controller is added here for opponents and the boss, because the contact
            // test reads armorWeared on whichever fighter it made.
            t = {o.root, o.health->_healthSystem.get(), AddArmorController(o.root, false)};
        }
        return t;
    }

    // Builds the item dormant and brings it to life only when its position, trigger box and pickup
    // component are in place, so the component never starts on a half-built object.
    sk::SceneObject* Item(Kind kind, sk::Vector3 at = {2, 1, 3}) {
        sk::SceneObject* item = engine.CreateDormant("Item");
        item->transform().setPosition(at);
        auto* box = item->AddComponent<sk::BoxCollider>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f, 0.5f};
        switch (kind) {
            case Kind::Armour:
                // The armour points at the fixture's own piece, which outlives the test body, so
                // the pointer stays valid in each frame a test runs.
                item->AddComponent<Armor>()->armorSO = &piece;
                break;
            case Kind::Heal:
                item->AddComponent<HealUp3D>();
                break;
            case Kind::Money:
                item->AddComponent<MoneyScript>();
                break;
        }
        engine.BringToLife(*item);
        return item;
    }

    // Looks the pickup up by its interface, whatever the kind. Null means the component has been
    // removed, which is how an inert item is told from one still waiting.
    static IPickable* Pickable(const sk::SceneObject& item) {
        return item.GetComponent<IPickable>();
    }
    // Money is taken the moment it scores; it vanishes only after its slide.
    bool Taken(Kind kind, const sk::SceneObject& item) const {
        // Any positive score counts as taken, so this holds only in a test where nothing has
        // scored before the item is touched.
        return kind == Kind::Money ? flow->score > 0 : !item.activeSelf();
    }

    ArmorSO piece;
};

struct ContactCase {
    std::string name;
    Kind kind;
    Fighter fighter;
    bool hurt;  // 40 below full before the contact
    Outcome outcome;
    int healthAfter;  // of the fighter
    float scoreGain;
};
// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ContactCase& c, std::ostream* os) {
    *os << c.name;
}

class PickupContactTest : public PickupTest, public ::testing::WithParamInterface<ContactCase> {};

// Runs one row of the table: make the fighter, hurt it if asked, lay the item on it, then compare
// score, item, health and armour. The score is compared after a single frame, before the money has
// finished sliding, because it is paid on contact.
TEST_P(PickupContactTest, WhatHappensDependsOnTheFightersTag) {
    const ContactCase& c = GetParam();
    Toucher fighter = Make(c.fighter);
    if (c.hurt) {
        // Comes before the item is laid, so a heal meets a fighter at 60 of 100 and the row
        // expects 100 afterwards; where the heal is refused, the row expects 60.
        fighter.record->Damage(40);
    }
    const float startScore = flow->score;
    sk::SceneObject* item = Item(c.kind);
    // Tells whether the item still exists. The raw item pointer is used only in the cases that
    // have first asserted this reference.
    sk::Ref<sk::SceneObject> ref = item;
    engine.Frame(0.02f);  // the contact, and the end of the frame
    EXPECT_EQ(flow->score - startScore, c.scoreGain);
    RunFor(0.3f);  // past the money's slide
    switch (c.outcome) {
        case Outcome::Stays:
            ASSERT_TRUE(ref);
            EXPECT_TRUE(item->activeSelf());
            EXPECT_NE(Pickable(*item), nullptr);
            break;
        case Outcome::UsedUp:
            ASSERT_TRUE(ref);
            EXPECT_FALSE(item->activeSelf());
            break;
        case Outcome::Destroyed:
            EXPECT_FALSE(ref);
            break;
        case Outcome::Inert:
            ASSERT_TRUE(ref);
            EXPECT_TRUE(item->activeSelf());
            EXPECT_EQ(Pickable(*item), nullptr);
            // The collider is still on, so it is the missing pickup component alone that keeps the
            // item from being taken.
            EXPECT_TRUE(item->GetComponent<sk::BoxCollider>()->enabled());
            break;
    }
    EXPECT_EQ(fighter.record->Health(), c.healthAfter);
    // Only armour that was used up may leave the fighter wearing it; the boss's armour row and all
    // heal and money rows expect false.
    EXPECT_EQ(fighter.armor->armorWeared, c.kind == Kind::Armour && c.outcome == Outcome::UsedUp);
}

// Health below is of 100 (the boss: 400), armour worth 20.
INSTANTIATE_TEST_SUITE_P(
    Table, PickupContactTest,
    ::testing::Values(ContactCase{"ArmourOnThePlayer", Kind::Armour, Fighter::Player, false,
                                  Outcome::UsedUp, 120, 0},
                      ContactCase{"ArmourOnAnOpponent", Kind::Armour, Fighter::Opponent, false,
                                  Outcome::UsedUp, 120, 0},
                      ContactCase{"ArmourUnderTheBoss", Kind::Armour, Fighter::Boss, false,
                                  Outcome::Inert, 100, 0},
                      ContactCase{"HealOnTheHurtPlayer", Kind::Heal, Fighter::Player, true,
                                  Outcome::UsedUp, 100, 0},
                      ContactCase{"HealOnTheFullPlayer", Kind::Heal, Fighter::Player, false,
                                  Outcome::Stays, 100, 0},
                      ContactCase{"HealOnAHurtOpponent", Kind::Heal, Fighter::Opponent, true,
                                  Outcome::UsedUp, 100, 0},
                      ContactCase{"HealOnAFullOpponent", Kind::Heal, Fighter::Opponent, false,
                                  Outcome::Stays, 100, 0},
                      ContactCase{"HealUnderTheHurtBoss", Kind::Heal, Fighter::Boss, true,
                                  Outcome::Stays, 60, 0},
                      ContactCase{"MoneyToThePlayer", Kind::Money, Fighter::Player, false,
                                  Outcome::UsedUp, 100, 10},
                      ContactCase{"MoneyUnderAnOpponent", Kind::Money, Fighter::Opponent, false,
                                  Outcome::Destroyed, 100, 0},
                      ContactCase{"MoneyUnderTheBoss", Kind::Money, Fighter::Boss, false,
                                  Outcome::Stays, 100, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(PickupTest, ArmourTheBossWalkedOverIsNeverTakenByAnyoneElse) {
    Make(Fighter::Boss);
    sk::SceneObject* item = Item(Kind::Armour);
    RunFor(0.04f);
    // The player appears at the default spot, on top of the armour, so the piece stays because it
    // is inert and not because nobody reached it.
    Toucher player = Make(Fighter::Player);
    RunFor(0.1f);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_FALSE(player.armor->armorWeared);
}

TEST_F(PickupTest, ArmourIsUsedUpEvenByACharacterThatRefusesIt) {
    Toucher player = Make(Fighter::Player);
    // With this flag set the armour adds nothing: the maximum stays at 100 instead of rising to
    // 120, yet the item is still deactivated.
    player.armor->isArmoredPlayer = true;
    sk::SceneObject* item = Item(Kind::Armour);
    RunFor(0.04f);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(player.record->HealthMax(), 100);
}

TEST_F(PickupTest, MoneySlidesToThePlayerAndScoresOnce) {
    Toucher player = Make(Fighter::Player, {0, 1, 0});
    // The coin's box is 0.5 wide and centred 0.2 from the player on x and z, so it reaches from
    // -0.05 to 0.45 and overlaps him in the first step, while leaving a distance to slide.
    sk::SceneObject* coin = Item(Kind::Money, {0.2f, 1, 0.2f});
    engine.Frame(0.02f);
    EXPECT_EQ(flow->score, 10);
    // With the collider off, the coin cannot be touched again during its slide, which keeps the
    // score at 10 to the end.
    EXPECT_FALSE(coin->GetComponent<sk::BoxCollider>()->enabled());
    const sk::Vector3 goal{1, 1, 0};
    player.root->transform().setPosition(goal);  // the slide follows the player
    RunFor(0.1f);
    EXPECT_TRUE(coin->activeSelf());
    // Lies strictly between the coin's start at x = 0.2 and the player's new place at x = 1, which
    // shows a gradual move and not a jump.
    const sk::Vector3 halfway = coin->transform().position();
    EXPECT_GT(halfway.x, 0.2f);
    EXPECT_LT(halfway.x, 1.f);
    RunFor(0.08f);
    // By now 0.18 s have passed since the contact frame and the coin has reached the moved player,
    // not the place where he picked it up.
    EXPECT_NEAR((coin->transform().position() - goal).magnitude(), 0, 1e-4f);
    RunFor(0.04f);
    EXPECT_FALSE(coin->activeSelf());
    EXPECT_EQ(flow->score, 10);
}

// Its throw-out hop would carry it on toward its landing spot; the slide takes over instead.
TEST_F(PickupTest, ACoinTakenWhileHoppingSlidesToThePlayer) {
    const sk::Vector3 at{0, 1, 0};
    Toucher player = Make(Fighter::Player, at);
    sk::SceneObject* coin = Item(Kind::Money, at);
    Pickable(*coin)->MoveBakAlittle();
    // The first frame falls in the wait with the collider off; the second makes the contact, so
    // the score is already 10 while the hop has barely begun.
    RunFor(0.04f);
    ASSERT_EQ(flow->score, 10);
    RunFor(0.18f);
    EXPECT_NEAR((coin->transform().position() - player.root->transform().position()).magnitude(), 0,
                1e-4f);
}

TEST_F(PickupTest, MoneysColliderComesOnAQuarterSecondAfterItsFirstFrame) {
    // Laid far from the arena's usual spots with no fighter made, so only the timer can change the
    // collider. The two checks bracket the delay between 0.24 s and 0.28 s.
    sk::SceneObject* coin = Item(Kind::Money, {9, 0, 9});
    auto* box = coin->GetComponent<sk::BoxCollider>();
    box->setEnabled(false);
    RunFor(0.24f);
    EXPECT_FALSE(box->enabled());
    RunFor(0.04f);
    EXPECT_TRUE(box->enabled());
}

struct DropCase {
    std::string name;
    Kind kind;
    // True only for the heal, whose collider stays on through the wait.
    bool takenInTheFirstStep;
};
void PrintTo(const DropCase& c, std::ostream* os) {
    *os << c.name;
}

class PickupDropTest : public PickupTest, public ::testing::WithParamInterface<DropCase> {};

// Thrown out onto the player: the collider is off until the hop starts, except the heal's.
TEST_P(PickupDropTest, AFreshlyDroppedItemWaitsForItsHopBeforeItCanBeTaken) {
    const DropCase& c = GetParam();
    Toucher player = Make(Fighter::Player, {0, 1, 0});
    // A player at full health leaves a heal lying, so without this damage the heal row could not
    // be taken at all.
    player.record->Damage(40);
    sk::SceneObject* item = Item(c.kind, {0, 1, 0});
    Pickable(*item)->MoveBakAlittle();
    engine.Frame(0.02f);  // one physics step, inside the 0.01 s wait
    EXPECT_EQ(Taken(c.kind, *item), c.takenInTheFirstStep);
    engine.Frame(0.02f);  // hopping now
    EXPECT_TRUE(Taken(c.kind, *item));
}

INSTANTIATE_TEST_SUITE_P(Drops, PickupDropTest,
                         ::testing::Values(DropCase{"Armour", Kind::Armour, false},
                                           DropCase{"Money", Kind::Money, false},
                                           DropCase{"Heal", Kind::Heal, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PickupTest, ADyingOpponentThrowsItsFourCoinsToFourSpotsNearby) {
    const std::unique_ptr<sk::Content> money = test::TemplateContent({{"money", R"({
        "name": "Money", "transform": {"position": [0, 0.2, 0]},
        "components": [{"type": "BoxCollider", "isTrigger": true, "size": [0.3, 0.3, 0.3]},
                       {"type": "MoneyScript"}]})"}});
    Opponent o = EnemyTest::Make(false, {4, 0, 4});
    o.health->moneyPrefab = test::FindTemplate(*money, "money");
    // A fixed seed makes the scatter repeatable, so the check for distinct spots cannot fail by
    // chance from run to run.
    sk::Random::Seed(3);
    o.controller->Damage(100);
    const std::vector<sk::SceneObject*> coins = Named(*o.root, "Money");
    ASSERT_EQ(coins.size(), 4u);
    for (const sk::SceneObject* coin : coins) {
        EXPECT_FALSE(coin->GetComponent<sk::BoxCollider>()->enabled());
    }
    // Long enough for the short wait and the hop of one and a half seconds, so the coins have
    // landed.
    RunFor(1.6f);
    std::vector<sk::Vector3> spots;
    for (const sk::SceneObject* coin : coins) {
        // Measured from the opponent's x and z and the template's own height of 0.2, the point
        // each coin is thrown from.
        const sk::Vector3 offset = coin->transform().position() - sk::Vector3{4, 0.2f, 4};
        EXPECT_LE(std::abs(offset.x), MoneyScript::kScatterX);
        EXPECT_LE(std::abs(offset.z), MoneyScript::kScatterZ);
        EXPECT_NEAR(offset.y, 0, 1e-4f);
        EXPECT_TRUE(coin->GetComponent<sk::BoxCollider>()->enabled());
        // Compares each landing spot with all earlier ones, so any two coins sharing a spot are
        // caught.
        for (const sk::Vector3& other : spots) {
            EXPECT_NE(other, offset);
        }
        spots.push_back(offset);
    }
}

}  // namespace
}  // namespace skirmish
