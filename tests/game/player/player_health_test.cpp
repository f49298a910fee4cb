/*
 * Checks the player's health together with what hangs on it: labels, bar, damage numbers,
 * vibration, armour and the end of the level. A test builds the character with MakePlayer, sends
 * hits or armour pieces in, and reads the results from the components and from the popups and
 * buzzes the fixture collects. Time matters for the ending, since the defeat screen and the win
 * both come with a delay, so those tests run the engine past the moment at which a wrong outcome
 * would appear. The armour tests reach the same health record through WearArmor.
 */
#include "game/player/player_health.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "game/items/armor.h"
#include "game/player/armor_so.h"
#include "tests/game/player/player_fixture.h"

namespace skirmish {
namespace {

using player_test::PlayerParts;
using player_test::PlayerTest;

TEST_F(PlayerTest, ThePlayerStartsFullWithTheLabelsAndTheBar) {
    PlayerParts p = MakePlayer();
    EXPECT_EQ(p.health->healthText->text(), "100");
    EXPECT_EQ(p.health->maxHealthText->text(), "/100");
    EXPECT_EQ(p.bar->maxValue(), 100);
    EXPECT_EQ(p.bar->value(), 100);
    EXPECT_TRUE(p.health->CheckFullHP());
    // Neither reference is set by MakePlayer; health and armour controller must find each other,
    // although one is on the root and the other on a child.
    EXPECT_EQ(p.health->playerArmorController.get(), p.armor);
    EXPECT_EQ(p.armor->playerHealth.get(), p.health);
}

// Worn is a flag set after the build, while FromStart is set before the character comes to life;
// both take 3 off a hit.
enum class Armour { None, Worn, FromStart };

struct HitCase {
    std::string name;
    Armour armour;
    int hit;
    int health;         // after the hit, from 100 of 100
    std::string popup;  // the damage number
};
void PrintTo(const HitCase& c, std::ostream* os) {
    *os << c.name;
}

class PlayerHitTest : public PlayerTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(PlayerHitTest, AHitLowersHealthByTheAmountLessTheArmour) {
    const HitCase& c = GetParam();
    PlayerParts p = MakePlayer(c.armour == Armour::FromStart);
    // Sets the flag without wearing a piece, so the maximum stays 100 and only the reduction
    // shows.
    p.armor->armorWeared = c.armour == Armour::Worn;
    p.health->Damage(c.hit);
    EXPECT_EQ(p.health->_healthSystem->Health(), c.health);
    EXPECT_EQ(p.health->healthText->text(), std::to_string(c.health));
    // The bar cannot go past its maximum: at 101 health the label reads 101 while the bar stays at
    // 100.
    EXPECT_EQ(p.bar->value(), static_cast<float>(std::min(c.health, 100)));
    EXPECT_EQ(Popups(), std::vector<std::string>{c.popup});
    EXPECT_EQ(buzzes, std::vector<int>{10});
    EXPECT_FALSE(p.health->IsDead());
    EXPECT_FALSE(p.animator->TriggerPending(TagManager::DEATH_TRIGGER));
}

// Armour takes 3 off each hit: 20 becomes 17, which leaves 83. The popup puts a minus before the
// amount, so -1 is shown as "--1".
INSTANTIATE_TEST_SUITE_P(
    Hits, PlayerHitTest,
    ::testing::Values(HitCase{"Bare", Armour::None, 20, 80, "-20"},
                      HitCase{"WearingArmour", Armour::Worn, 20, 83, "-17"},
                      HitCase{"ArmouredFromStart", Armour::FromStart, 20, 83, "-17"},
                      // 2 - 3 = -1: the hit heals, past the maximum.
                      HitCase{"ArmouredHitForTwo", Armour::Worn, 2, 101, "--1"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerTest, AFatalHitRunsTheDeathAndTheDefeatScreenFollowsTwoSecondsLater) {
    PlayerParts p = MakePlayer();
    p.health->Damage(120);
    EXPECT_TRUE(p.health->IsDead());
    EXPECT_EQ(p.health->healthText->text(), "0");
    EXPECT_EQ(p.bar->value(), 0);
    EXPECT_TRUE(p.animator->TriggerPending(TagManager::DEATH_TRIGGER));
    EXPECT_FALSE(p.movement->enabled());
    EXPECT_FALSE(p.mover->enabled());
    EXPECT_FALSE(p.shoot->enabled());
    EXPECT_FALSE(p.canvas->enabled());
    // The two runs enclose the delay: nothing at 1.96 s, the screen at 2.02 s.
    RunFor(1.96f);
    EXPECT_FALSE(defeatScreen->activeSelf());
    RunFor(0.06f);
    EXPECT_TRUE(defeatScreen->activeSelf());
}

// A bomb or a second bullet reaching the body after the fatal hit must not schedule another
// defeat screen: one arriving after a quick retry would cover the restarted level.
TEST_F(PlayerTest, HitsAfterDeathChangeNothing) {
    PlayerParts p = MakePlayer();
    p.health->Damage(100);
    // Would schedule its screen for the same moment as the first hit, so the buzz and popup counts
    // are what expose it.
    p.health->Damage(30);
    EXPECT_EQ(buzzes.size(), 1u);
    EXPECT_EQ(Popups().size(), 1u);
    RunFor(1.f);
    // Lands 1 s after death, so a second screen would be due at 3 s. The test hides the first one
    // at about 2 s and runs on to about 3.5 s, when the second would be showing.
    p.health->Damage(30);
    RunFor(1.02f);
    ASSERT_TRUE(defeatScreen->activeSelf());
    defeatScreen->SetActive(false);
    RunFor(1.5f);
    EXPECT_FALSE(defeatScreen->activeSelf());
}

// Opponents fight on after the player falls, and rounds still fly during the win dance: each
// level ends once, the way it ended first.
TEST_F(PlayerTest, TheLastOpponentFallingAfterThePlayerDoesNotWinTheLevel) {
    PlayerParts p = MakePlayer();
    director->player = p.root;
    director->enemyCount = 1;
    const int level = flow->currentLevel;
    p.health->Damage(100);
    // Reports the last opponent's fall after the player's death: the count still drops to 0, but
    // no win may begin.
    director->CheckHowManyEnemy();
    // Longer than the 6.5 s after which the next test sees the level advance, so a win started by
    // mistake would have shown.
    RunFor(7.f);
    EXPECT_EQ(director->enemyCount, 0);
    EXPECT_FALSE(director->isLevelEnded);
    EXPECT_EQ(flow->currentLevel, level);
    EXPECT_TRUE(defeatScreen->activeSelf());
}

TEST_F(PlayerTest, DyingDuringTheWinDanceDoesNotFailTheLevel) {
    PlayerParts p = MakePlayer();
    director->player = p.root;
    director->enemyCount = 1;
    const int level = flow->currentLevel;
    // The win begins here, before the fatal hit, so the hit still kills the player but the level
    // counts as won.
    director->CheckHowManyEnemy();
    p.health->Damage(100);
    EXPECT_TRUE(p.health->IsDead());
    // Covers the 2 s after which a defeat screen would appear as well as the delay before the next
    // level.
    RunFor(6.5f);
    EXPECT_FALSE(defeatScreen->activeSelf());
    EXPECT_EQ(flow->currentLevel, level + 1);
}

// The two-argument form is ignored whatever its flag; 150 would kill if it counted. Bullets
// therefore reach the player through the one-argument form, as the bullet tests expect.
TEST_F(PlayerTest, TheKillCreditedHitDoesNothingToThePlayer) {
    PlayerParts p = MakePlayer();
    p.health->Damage(150, true);
    p.health->Damage(150, false);
    EXPECT_EQ(p.health->_healthSystem->Health(), 100);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(buzzes.empty());
}

TEST_F(PlayerTest, HealingFillsTheBarUpToTheMaximum) {
    PlayerParts p = MakePlayer();
    p.health->Damage(20);
    EXPECT_FALSE(p.health->CheckFullHP());
    // From 80, healing 50 would give 130; the record stops at 100.
    p.health->Heal(50);
    EXPECT_EQ(p.health->healthText->text(), "100");
    EXPECT_EQ(p.bar->value(), p.bar->maxValue());
    EXPECT_TRUE(p.health->CheckFullHP());
}

TEST_F(PlayerTest, NoVibrationWhileItIsSwitchedOff) {
    PlayerParts p = MakePlayer();
    // Only the vibration depends on this switch; the damage is still taken.
    flow->isVibrationEnabled = false;
    p.health->Damage(20);
    EXPECT_TRUE(buzzes.empty());
    EXPECT_EQ(p.health->_healthSystem->Health(), 80);
}

// Armour pieces: the models each type adds, and the raised maximum.
class PlayerArmourTest : public PlayerTest {
  protected:
    void SetUp() override {
        PlayerTest::SetUp();
        models = test::TemplateContent({{"helmet", R"({"name": "HelmetModel"})"},
                                        {"vest", R"({"name": "VestModel"})"},
                                        {"belt", R"({"name": "BeltModel"})"},
                                        {"shoe_r", R"({"name": "ShoeR",
                                          "transform": {"position": [0, 0.1, 0]}})"},
                                        {"shoe_l", R"({"name": "ShoeL"})"}});
        // Both definitions carry all five models, so which ones appear depends on armorType alone.
        for (ArmorSO* piece : {&upper, &lower}) {
            piece->helmet = test::FindTemplate(*models, "helmet");
            piece->body_up_armor = test::FindTemplate(*models, "vest");
            piece->kemer = test::FindTemplate(*models, "belt");
            piece->shoe_right = test::FindTemplate(*models, "shoe_r");
            piece->shoe_left = test::FindTemplate(*models, "shoe_l");
            piece->additional_heal = 50;
        }
        upper.armorType = ArmorType::body_up;
        lower.armorType = ArmorType::body_down;
    }

    // The piece points at a definition owned by the fixture, so two pieces can share one.
    Armor* Piece(ArmorSO& definition) {
        Armor* armor = engine.CreateObject("Piece")->AddComponent<Armor>();
        armor->armorSO = &definition;
        return armor;
    }

    std::unique_ptr<sk::Content> models;
    ArmorSO upper;
    ArmorSO lower;
};

using Models = std::vector<std::vector<std::string>>;

TEST_F(PlayerArmourTest, EachTypeShowsItsOwnModelsUnderTheirPoints) {
    PlayerParts p = MakePlayer();
    p.armor->WearArmor(Piece(upper));
    EXPECT_EQ(Worn(*p.armor), (Models{{"HelmetModel"}, {"VestModel"}, {}, {}, {}}));
    // Worn adds to what is there: the upper models stay when the lower ones arrive. The lists
    // follow kArmorPoints: helmet, body, right shoe, left shoe, belt.
    p.armor->WearArmor(Piece(lower));
    EXPECT_EQ(Worn(*p.armor),
              (Models{{"HelmetModel"}, {"VestModel"}, {"ShoeR"}, {"ShoeL"}, {"BeltModel"}}));
    const sk::Transform* shoe = p.armor->rightShoeTansform->children().front();
    // The model keeps the offset from its template as its local position under the attachment
    // point.
    EXPECT_EQ(shoe->localPosition(), sk::Vector3(0, 0.1f, 0));
    EXPECT_TRUE(p.armor->armorWeared);
}

TEST_F(PlayerArmourTest, APieceRaisesTheMaximumButTheMaximumLabelKeepsTheStart) {
    PlayerParts p = MakePlayer();
    p.health->Damage(20);
    p.armor->WearArmor(Piece(upper));
    // The piece adds 50 to both values: 80 becomes 130 and 100 becomes 150.
    EXPECT_EQ(p.health->_healthSystem->Health(), 130);
    EXPECT_EQ(p.health->_healthSystem->HealthMax(), 150);
    EXPECT_EQ(p.health->healthText->text(), "130");
    EXPECT_EQ(p.health->maxHealthText->text(), "/100");
    EXPECT_EQ(p.bar->maxValue(), 150);
    EXPECT_EQ(p.bar->value(), 130);
    p.health->Damage(20);
    // 20 - 3 = 17, and 130 - 17 = 113.
    EXPECT_EQ(p.health->_healthSystem->Health(), 113) << "the worn piece now takes 3 off";
}

// Nothing is replaced or refused for a repeated type: each piece adds its models and another 50,
// so 100 becomes 200.
TEST_F(PlayerArmourTest, ASecondPieceOfOneTypeAddsModelsAndMaximumAgain) {
    PlayerParts p = MakePlayer();
    p.armor->WearArmor(Piece(upper));
    p.armor->WearArmor(Piece(upper));
    EXPECT_EQ(Worn(*p.armor),
              (Models{{"HelmetModel", "HelmetModel"}, {"VestModel", "VestModel"}, {}, {}, {}}));
    EXPECT_EQ(p.health->_healthSystem->HealthMax(), 200);
}

// Refusal is complete: no models, no raised maximum, and armorWeared stays false.
TEST_F(PlayerArmourTest, ACharacterArmouredFromTheStartRefusesEveryPiece) {
    PlayerParts p = MakePlayer(true);
    p.armor->WearArmor(Piece(upper));
    EXPECT_EQ(Worn(*p.armor), (Models{{}, {}, {}, {}, {}}));
    EXPECT_EQ(p.health->_healthSystem->HealthMax(), 100);
    EXPECT_FALSE(p.armor->armorWeared);
}

TEST_F(PlayerArmourTest, AnOpponentsPieceRaisesItsOwnHealth) {
    enemy_test::Opponent o = Make(false);
    PlayerArmorController* armor = AddArmorController(o.root, false);
    // By the end of this frame the controller must have found the opponent's health, which
    // WearArmor then raises.
    engine.Frame(0.02f);
    ASSERT_EQ(armor->enemyHealth.get(), o.health);
    armor->WearArmor(Piece(lower));
    EXPECT_EQ(o.health->_healthSystem->HealthMax(), 150);
    EXPECT_EQ(o.health->current_health_txt->text(), "150");
    EXPECT_EQ(Worn(*armor), (Models{{}, {}, {"ShoeR"}, {"ShoeL"}, {"BeltModel"}}));
}

// The same call has different effects by isPlayer: the opponent's animator is disabled, the
// player's keeps running.
TEST_F(PlayerArmourTest, TheDeathEventFreezesAnOpponentButHasNothingToFreezeOnThePlayer) {
    enemy_test::Opponent o = Make(false);
    PlayerArmorController* armor = AddArmorController(o.root, false);
    PlayerParts p = MakePlayer();
    engine.Frame(0.02f);
    armor->PlayerDeadForSure();
    p.armor->PlayerDeadForSure();
    EXPECT_FALSE(o.animator->enabled());
    EXPECT_TRUE(p.animator->enabled());
}

}  // namespace
}  // namespace skirmish
