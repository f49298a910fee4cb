/*
 * Drives the tutorial through simulated frames and checks when its hint pictures show, fade and
 * stay hidden, and what hides the hand over the weapon buttons. The fixture registers a scene
 * whose callback rebuilds every object and rewrites the fixture's pointers on each load. Hint
 * tests first let the tutorial find the player, then place opponents or boxes near it and advance
 * time in fixed steps. Outcomes are read from the pictures' active flags and alphas and from the
 * tutorial's two finish flags, which mark a hint as used for the level.
 */
#include "game/tools/tutorial_script.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_controller.h"
#include "game/flow/store_keys.h"
#include "game/flow/ui_second_manager.h"
#include "game/items/box_item_controller.h"
#include "game/tag_manager.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

constexpr float kDt = 0.02f;
// The player's layer stays out of the mask set in Populate; otherwise the player's own collider,
// at the very centre of the search, would be among the hits.
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr int kBoxLayer = 13;
// The two alphas differ from each other and from 1, so a fade that gave both the same value, or
// forced them to full opacity, would fail the checks.
constexpr float kPictureAlpha = 0.5f;
constexpr float kLabelAlpha = 0.9f;
// Far beyond the reach, so moving an object here ends a meeting without destroying the object.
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

    // Runs again on a reload, so object pointers a test copied earlier refer to the old scene
    // afterwards, while the fixture's members refer to the new one.
    void Populate() {
        director = engine.CreateObject("director")->AddComponent<UISecondManager>();
        boxPicture = Picture("boxHint");
        enemyPicture = Picture("enemyHint");
        director->boxFoundedImage = boxPicture;
        director->enemyFoundedImage = enemyPicture;

        player = engine.CreateObject("player");
        // The tag is what the search goes by: the late player in the first test has neither this
        // layer nor a collider and is still found.
        player->setTagId(TagManager::PLAYER_TAG);
        player->setLayer(kPlayerLayer);
        player->AddComponent<sk::BoxCollider>()->size = {0.5f, 1, 0.5f};

        hand = engine.CreateObject("hand");
        hand->SetActive(false);

        // Dormant until the mask and the hand are set, so that no start-up code of the component
        // runs with default values.
        sk::SceneObject* object = engine.CreateDormant("tutorial");
        tutorial = object->AddComponent<TutorialScript>();
        tutorial->targetMask = sk::LayerMask::Of(kEnemyLayer) | sk::LayerMask::Of(kBoxLayer);
        tutorial->tutHand = hand;
        engine.BringToLife(*object);
    }

    // The label is a child of the picture, so hiding the picture hides both, yet each has its own
    // colour and has to be faded separately.
    sk::SceneObject* Picture(const char* name) {
        sk::SceneObject* picture = engine.CreateObject(name);
        picture->AddComponent<sk::Image>()->color = {0.2f, 0.3f, 0.4f, kPictureAlpha};
        engine.CreateObject("label", &picture->transform())->AddComponent<sk::Text>()->color = {
            1, 0.9f, 0.3f, kLabelAlpha};
        picture->SetActive(false);
        return picture;
    }

    // Layer, collider and controller sit on one object, which is what makes it count as an
    // opponent. The collider reaches 0.2 from its centre on each axis.
    sk::SceneObject* Opponent(sk::Vector3 at) {
        sk::SceneObject* body = engine.CreateObject("opponent");
        body->setLayer(kEnemyLayer);
        body->transform().setPosition(at);
        body->AddComponent<sk::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        body->AddComponent<EnemyController>();
        return body;
    }

    // A box whose collider is a child of the object carrying the controller.
    sk::SceneObject* Box(sk::Vector3 at) {
        // Brought to life only once the child with the collider is attached, so the controller
        // never starts without it.
        sk::SceneObject* box = engine.CreateDormant("box");
        box->transform().setPosition(at);
        box->AddComponent<BoxItemController>();
        sk::SceneObject* body = engine.CreateObject("body", &box->transform());
        body->setLayer(kBoxLayer);
        body->AddComponent<sk::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
        engine.BringToLife(*box);
        return box;
    }

    void Seconds(float seconds) {
        // Half a step is taken off the limit because t gathers rounding error, and a sum just
        // short of the limit would run one frame too many. For 2 * kDt the limit is 0.03, so t = 0
        // and t = 0.02 run: two frames.
        for (float t = 0; t < seconds - kDt / 2; t += kDt) {
            engine.Frame(kDt);
        }
    }
    // Past the tutorial's first search, so it follows the player from here on.
    void PlayerFound() {
        Seconds(TutorialScript::kPlayerSearchWait + 2 * kDt);
        // A failed ASSERT leaves only this helper, not the calling test, so later failures in the
        // same test may stem from this one.
        ASSERT_EQ(tutorial->player.get(), &player->transform());
    }

    static float Alpha(const sk::SceneObject* picture) {
        return picture->GetComponent<sk::Image>()->color.a;
    }
    static float LabelAlpha(const sk::SceneObject* picture) {
        // Passing true includes inactive objects: the label is also read after its picture has
        // been hidden.
        return picture->GetComponentInChildren<sk::Text>(true)->color.a;
    }

    // The engine owns these objects; the pointers only refer to the scene loaded last.
    UISecondManager* director = nullptr;
    sk::SceneObject* boxPicture = nullptr;
    sk::SceneObject* enemyPicture = nullptr;
    sk::SceneObject* player = nullptr;
    sk::SceneObject* hand = nullptr;
    TutorialScript* tutorial = nullptr;
};

// Searches end at about 5 s and 10 s. The first finds nobody, the new player appears at 6 s, is
// still unknown at 9.5 s and is known at 10.5 s.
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
    // Stops five frames before the first search ends. The opponent is already within reach, so
    // only the missing player holds the hint back.
    Seconds(TutorialScript::kPlayerSearchWait - 0.1f);
    EXPECT_FALSE(enemyPicture->activeSelf());
    // The flag matters as much as the picture: set too early, it would use up the level's only
    // hint without anything being shown.
    EXPECT_FALSE(tutorial->totenemyfinish);
}

// Each hint, for the opponent and for the box, and what it must leave alone.
struct HintCase {
    // Becomes part of the generated test's name, so it must be unique and made of characters
    // allowed there.
    const char* name;
    bool box;
};

class TutorialHintTest : public TutorialScriptTest, public ::testing::WithParamInterface<HintCase> {
  protected:
    sk::SceneObject* Meet(sk::Vector3 at) { return GetParam().box ? Box(at) : Opponent(at); }
    sk::SceneObject* Shown() const { return GetParam().box ? boxPicture : enemyPicture; }
    sk::SceneObject* Other() const { return GetParam().box ? enemyPicture : boxPicture; }
    bool Given() const {
        return GetParam().box ? tutorial->totboxfinish : tutorial->totenemyfinish;
    }
};

TEST_P(TutorialHintTest, ShowsFourSecondsFadesOneAndStaysHiddenForTheLevel) {
    PlayerFound();
    sk::SceneObject* first = Meet({1.2f, 0, 1.2f});  // 1.7 units away
    Seconds(2 * kDt);
    EXPECT_TRUE(Shown()->activeSelf());
    EXPECT_TRUE(Given());

    Seconds(TutorialScript::kHintShownSeconds - 0.1f);
    EXPECT_FLOAT_EQ(Alpha(Shown()), kPictureAlpha);
    EXPECT_FLOAT_EQ(LabelAlpha(Shown()), kLabelAlpha);

    Seconds(0.6f);  // half way through the fade
    EXPECT_TRUE(Shown()->activeSelf());
    EXPECT_NEAR(Alpha(Shown()), kPictureAlpha / 2, 0.05f);
    EXPECT_NEAR(LabelAlpha(Shown()), kLabelAlpha / 2, 0.05f);
    // Only alpha may change; the picture's own tint has to survive the fade.
    EXPECT_FLOAT_EQ(Shown()->GetComponent<sk::Image>()->color.r, 0.2f);

    Seconds(0.6f);
    EXPECT_FALSE(Shown()->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(Shown()), 0);
    EXPECT_FLOAT_EQ(LabelAlpha(Shown()), 0);

    // Other meetings of the same kind in the same level show nothing.
    first->transform().setPosition(kFarAway);
    // The newcomer stands nearer than the first one did, so distance can't be what keeps the
    // picture hidden; the finish flag is.
    Seconds(1);
    Meet({0.5f, 0, 0});
    Seconds(1);
    EXPECT_FALSE(Shown()->activeSelf());
    EXPECT_FALSE(Other()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, TutorialHintTest,
                         ::testing::Values(HintCase{"Opponent", false}, HintCase{"Box", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both are within reach, at 1 and 1.5 units. The box hint must not be marked as given while the
// opponent is nearer, or it would be lost. Once the opponent is gone it starts within two frames,
// about one second into the opponent hint's four, so it does not wait for that hint to run out.
TEST_F(TutorialScriptTest, OnlyTheNearerHintStartsAndTheOtherOnceItIsTheNearest) {
    PlayerFound();
    sk::SceneObject* opponent = Opponent({1, 0, 0});
    Box({0, 0, 1.5f});
    Seconds(1);
    EXPECT_TRUE(enemyPicture->activeSelf());
    EXPECT_FALSE(boxPicture->activeSelf());
    EXPECT_FALSE(tutorial->totboxfinish);

    opponent->transform().setPosition(kFarAway);
    Seconds(2 * kDt);
    EXPECT_TRUE(boxPicture->activeSelf());
    EXPECT_TRUE(tutorial->totboxfinish);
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

// The near faces stand at 1.7 and 1.9 units, so the two cases hold the reach between those
// distances.
INSTANTIATE_TEST_SUITE_P(Distances, TutorialReachTest,
                         ::testing::Values(ReachCase{1.9f, true}, ReachCase{2.1f, false}));

// Here the collider is on a child and the controller on its parent, and that must not count. Boxes
// are the opposite case: Box builds just this arrangement and its hint does show.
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

TEST_F(TutorialScriptTest, ReloadingTheLevelGivesBothHintsAgain) {
    PlayerFound();
    Box({0, 0, 1});
    Seconds(2 * kDt);
    // At 0.6 units the opponent is nearer than the box at 1, so it takes over as nearest while the
    // box hint is still showing. The wait that follows is long enough for both to finish.
    Opponent({0.6f, 0, 0});
    Seconds(TutorialScript::kHintShownSeconds + TutorialScript::kHintFadeSeconds + 0.2f);
    ASSERT_TRUE(tutorial->totboxfinish);
    ASSERT_TRUE(tutorial->totenemyfinish);
    ASSERT_FALSE(enemyPicture->activeSelf());

    engine.LoadScene(0);
    // One frame carries out the requested load; Populate has then replaced the pointers, and the
    // flags read below belong to the new tutorial.
    Seconds(kDt);
    EXPECT_EQ(TutorialScript::instance.get(), tutorial);
    EXPECT_FALSE(tutorial->totenemyfinish);
    EXPECT_FALSE(tutorial->totboxfinish);
    PlayerFound();
    Box({0, 0, 1});
    Seconds(2 * kDt);
    EXPECT_TRUE(boxPicture->activeSelf());
    // The old picture ended at alpha 0. The full value here comes from the rebuilt scene's fresh
    // picture.
    EXPECT_FLOAT_EQ(Alpha(boxPicture), kPictureAlpha);
    Opponent({0.6f, 0, 0});
    Seconds(2 * kDt);
    EXPECT_TRUE(enemyPicture->activeSelf());
    EXPECT_FLOAT_EQ(Alpha(enemyPicture), kPictureAlpha);
}

// The hint is marked as given even though nobody can show it. The wait spans the whole showing and
// fade, so each later step also runs without a director. The picture is an object of its own and
// outlives the director, so it can still be read.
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
    // The hand starts inactive, so without this check the expectation after the press could pass
    // with the hand never shown.
    ASSERT_TRUE(hand->activeSelf());
    director->ChangeWeapon(0);
    EXPECT_FALSE(hand->activeSelf());
    EXPECT_TRUE(store().HasKey(StoreKeys::kFirstWeaponSwitch));

    tutorial->TuthHandActivate();
    director->ChangeWeapon(1);
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(TutorialScriptTest, APressAfterAnEarlierLaunchsFirstPressLeavesTheHand) {
    // The stored value is 0 on purpose of the check: the key's presence decides, not its value.
    store().SetInt(StoreKeys::kFirstWeaponSwitch, 0);
    tutorial->TuthHandActivate();
    director->ChangeWeapon(0);
    EXPECT_TRUE(hand->activeSelf());
}

TEST_F(TutorialScriptTest, AFirstPressInALevelWithoutTheTutorialIsStillRecorded) {
    engine.Destroy(&tutorial->object());
    // Lets the destruction take effect, so that instance is empty before the weapon press.
    engine.Frame(kDt);
    ASSERT_FALSE(TutorialScript::instance);
    director->ChangeWeapon(0);
    EXPECT_TRUE(store().HasKey(StoreKeys::kFirstWeaponSwitch));
}

}  // namespace
}  // namespace skirmish
