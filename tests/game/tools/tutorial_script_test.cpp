#include "game/tools/tutorial_script.h"

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_second_manager.h"
#include "game/tag_manager.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

constexpr float kDt = 0.02f;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kBoxLayer = 13;
constexpr float kPictureAlpha = 0.5f;
constexpr float kLabelAlpha = 0.9f;
constexpr sk::Vector3 kFarAway{40, 0, 0};

// One level scene: a director with its two hint pictures (each with a label), the player's
// character, the hand, and the tutorial searching the enemy and box layers. Opponents and boxes
// are placed by each test; reloading the scene builds it all afresh.
class TutorialScriptTest : public test::FlowTest {
  protected:
    void SetUp() override {
        engine.scenes().Add({"level", [this](sk::Engine&) { Populate(); }});
        engine.LoadSceneNow(0);
    }

    void Populate() {
        director = engine.CreateObject("director")->AddComponent<UISecondManager>();
        boxPicture = Picture("boxHint");
        enemyPicture = Picture("enemyHint");
        director->boxFoundedImage = boxPicture;
        director->enemyFoundedImage = enemyPicture;

        player = engine.CreateObject("player");
        player->setTagId(TagManager::PLAYER_TAG);
        player->setLayer(kPlayerLayer);
        player->AddComponent<sk::BoxCollider>()->size = {0.5f, 1, 0.5f};

        hand = engine.CreateObject("hand");
        hand->SetActive(false);

        sk::SceneObject* object = engine.CreateDormant("tutorial");
        tutorial = object->AddComponent<TutorialScript>();
        tutorial->targetMask = sk::LayerMask::Of(kEnemyLayer) | sk::LayerMask::Of(kBoxLayer);
        tutorial->tutHand = hand;
        engine.BringToLife(*object);
    }

    sk::SceneObject* Picture(const char* name) {
        sk::SceneObject* picture = engine.CreateObject(name);
        picture->AddComponent<sk::Image>()->color = {0.2f, 0.3f, 0.4f, kPictureAlpha};
        engine.CreateObject("label", &picture->transform())->AddComponent<sk::Text>()->color = {
            1, 0.9f, 0.3f, kLabelAlpha};
        picture->SetActive(false);
        return picture;
    }

    sk::SceneObject* Opponent(sk::Vector3 at) {
        sk::SceneObject* body = engine.CreateObject("opponent");
        body->setLayer(kEnemyLayer);
        body->transform().setPosition(at);
        body->AddComponent<sk::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        body->AddComponent<EnemyController>();
        return body;
    }

    void Seconds(float seconds) {
        for (float t = 0; t < seconds - kDt / 2; t += kDt) {
            engine.Frame(kDt);
        }
    }
    // Past the tutorial's first search, so it follows the player from here on.
    void PlayerFound() {
        Seconds(TutorialScript::kPlayerSearchWait + 2 * kDt);
        ASSERT_EQ(tutorial->player.get(), &player->transform());
    }

    static float Alpha(const sk::SceneObject* picture) {
        return picture->GetComponent<sk::Image>()->color.a;
    }
    static float LabelAlpha(const sk::SceneObject* picture) {
        return picture->GetComponentInChildren<sk::Text>(true)->color.a;
    }

    UISecondManager* director = nullptr;
    sk::SceneObject* boxPicture = nullptr;
    sk::SceneObject* enemyPicture = nullptr;
    sk::SceneObject* player = nullptr;
    sk::SceneObject* hand = nullptr;
    TutorialScript* tutorial = nullptr;
};

TEST_F(TutorialScriptTest, SearchesForThePlayerEveryFiveSecondsAndThenFollowsIt) {
    EXPECT_EQ(TutorialScript::instance.get(), tutorial);
    engine.Destroy(player);
    Seconds(6);
    EXPECT_FALSE(tutorial->player);

    player = engine.CreateObject("late player");
    player->setTagId(TagManager::PLAYER_TAG);
    player->transform().setPosition({3, 0, -2});
    Seconds(3.5f);  // 9.5 s: the second search has not ended yet
    EXPECT_FALSE(tutorial->player);
    Seconds(1);
    EXPECT_EQ(tutorial->player.get(), &player->transform());

    player->transform().setPosition({-1, 0, 4});
    Seconds(2 * kDt);
    EXPECT_EQ(tutorial->transform().position(), (sk::Vector3{-1, 0, 4}));
}

TEST_F(TutorialScriptTest, NoHintBeforeThePlayerIsFound) {
    Opponent({1, 0, 0});
    Seconds(TutorialScript::kPlayerSearchWait - 0.1f);
    EXPECT_FALSE(enemyPicture->activeSelf());
    EXPECT_FALSE(tutorial->totenemyfinish);
}

TEST_F(TutorialScriptTest, AnOpponentHintShowsFourSecondsFadesOneAndStaysHidden) {
    PlayerFound();
    sk::SceneObject* opponent = Opponent({1.2f, 0, 1.2f});  // 1.7 units away
    Seconds(2 * kDt);
    EXPECT_TRUE(enemyPicture->activeSelf());
    EXPECT_TRUE(tutorial->totenemyfinish);

    Seconds(TutorialScript::kHintShownSeconds - 0.1f);
    EXPECT_FLOAT_EQ(Alpha(enemyPicture), kPictureAlpha);
    EXPECT_FLOAT_EQ(LabelAlpha(enemyPicture), kLabelAlpha);

    Seconds(0.6f);  // half way through the fade
    EXPECT_TRUE(enemyPicture->activeSelf());
    EXPECT_NEAR(Alpha(enemyPicture), kPictureAlpha / 2, 0.05f);
    EXPECT_NEAR(LabelAlpha(enemyPicture), kLabelAlpha / 2, 0.05f);
    EXPECT_FLOAT_EQ(enemyPicture->GetComponent<sk::Image>()->color.r, 0.2f);

    Seconds(0.6f);
    EXPECT_FALSE(enemyPicture->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(enemyPicture), 0);
    EXPECT_FLOAT_EQ(LabelAlpha(enemyPicture), 0);

    // Other meetings in the same level show nothing.
    opponent->transform().setPosition(kFarAway);
    Seconds(1);
    Opponent({0.5f, 0, 0});
    Seconds(1);
    EXPECT_FALSE(enemyPicture->activeSelf());
    EXPECT_FALSE(boxPicture->activeSelf());
}

// The reach is the colliders' own: an opponent counts once its box touches the sphere.
struct ReachCase {
    float distance;  // of the opponent's object; its box reaches 0.2 nearer
    bool hinted;
};

class TutorialReachTest : public TutorialScriptTest,
                          public ::testing::WithParamInterface<ReachCase> {};

TEST_P(TutorialReachTest, AnOpponentCountsOnceItsColliderIsWithinReach) {
    PlayerFound();
    Opponent({GetParam().distance, 0, 0});
    Seconds(1);
    EXPECT_EQ(enemyPicture->activeSelf(), GetParam().hinted);
    EXPECT_EQ(tutorial->totenemyfinish, GetParam().hinted);
}

INSTANTIATE_TEST_SUITE_P(Distances, TutorialReachTest,
                         ::testing::Values(ReachCase{1.9f, true}, ReachCase{2.1f, false}));

TEST_F(TutorialScriptTest, AnOpponentIsOnlyAnObjectCarryingTheEnemyControllerItself) {
    PlayerFound();
    sk::SceneObject* body = engine.CreateObject("opponent");
    body->AddComponent<EnemyController>();
    body->transform().setPosition({1, 0, 0});
    sk::SceneObject* limb = engine.CreateObject("limb", &body->transform());
    limb->setLayer(kEnemyLayer);
    limb->AddComponent<sk::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    Seconds(1);
    EXPECT_FALSE(enemyPicture->activeSelf());
    EXPECT_FALSE(tutorial->totenemyfinish);
}

TEST_F(TutorialScriptTest, ReloadingTheLevelGivesTheHintAgain) {
    PlayerFound();
    Opponent({1, 0, 0});
    Seconds(TutorialScript::kHintShownSeconds + TutorialScript::kHintFadeSeconds + 0.2f);
    ASSERT_FALSE(enemyPicture->activeSelf());

    engine.LoadScene(0);
    Seconds(kDt);
    EXPECT_EQ(TutorialScript::instance.get(), tutorial);
    EXPECT_FALSE(tutorial->totenemyfinish);
    EXPECT_FALSE(tutorial->totboxfinish);
    PlayerFound();
    Opponent({1, 0, 0});
    Seconds(2 * kDt);
    EXPECT_TRUE(enemyPicture->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(enemyPicture), kPictureAlpha);
}

TEST_F(TutorialScriptTest, WithoutADirectorTheCheckGoesOnQuietly) {
    engine.Destroy(&director->object());
    PlayerFound();
    Opponent({1, 0, 0});
    Seconds(TutorialScript::kHintShownSeconds + TutorialScript::kHintFadeSeconds + 0.2f);
    EXPECT_TRUE(tutorial->totenemyfinish);
    EXPECT_FALSE(enemyPicture->activeSelf());
}

// The hand over the weapon buttons: the director's first weapon press in the player's history
// hides it and records "tut"; later presses, in this launch or another, leave it alone.
TEST_F(TutorialScriptTest, TheFirstWeaponPressEverHidesTheHand) {
    tutorial->TuthHandActivate();
    ASSERT_TRUE(hand->activeSelf());
    director->ChangeWeapon(0);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(store().HasKey(StoreKeys::kFirstWeaponSwitch));

    tutorial->TuthHandActivate();
    director->ChangeWeapon(1);
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(TutorialScriptTest, APressAfterAnEarlierLaunchsFirstPressLeavesTheHand) {
    store().SetInt(StoreKeys::kFirstWeaponSwitch, 0);
    tutorial->TuthHandActivate();
    director->ChangeWeapon(0);
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(TutorialScriptTest, AFirstPressInALevelWithoutTheTutorialIsStillRecorded) {
    engine.Destroy(&tutorial->object());
    engine.Frame(kDt);
    ASSERT_FALSE(TutorialScript::instance);
    director->ChangeWeapon(0);
    EXPECT_TRUE(store().HasKey(StoreKeys::kFirstWeaponSwitch));
}

}  // namespace
}  // namespace skirmish
