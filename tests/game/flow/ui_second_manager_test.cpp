/*
 * Drives the director through whole levels on a running engine: creating the player, holding
 * everyone still, counting deaths down to the win, announcing players, claiming box positions,
 * shaking the camera and switching weapons. SetUp loads content from memory and a first scene; a
 * test then writes the store values it needs and calls Build, which brings the flow manager to
 * life before the director. The director's own first frame is left to the test, so calls made
 * before it and effects that depend on it can be told apart. The weapon button tests add a row of
 * buttons and a character on top of the same setup.
 */
#include "game/flow/ui_second_manager.h"

#include <set>
#include <string>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/content/content.h"
#include "engine/content/content_source.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widget_rect.h"
#include "game/flow/events.h"
#include "game/flow/ui_manager.h"
#include "game/game_types.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

// Two characters to choose from, each with a model that can dance and a display canvas.
constexpr const char* kDanceGraph = R"({"type": "animator_graph",
    "parameters": [{"name": "dans", "type": "trigger"}],
    "entry": "Idle", "states": [{"name": "Idle"}, {"name": "Dance"}],
    "transitions": [{"from": "Idle", "to": "Dance", "conditions": [{"param": "dans"}]}]})";

// The animation controller, canvas and weapon manager each sit on a child, not on the root, so the
// director has to search the children of the character it creates. The root's name is what the
// tests compare to learn which template was used.
std::string Character(const std::string& name) {
    return R"({"name": ")" + name + R"(", "tag": "Player", "children": [
        {"name": "Model", "components": [{"type": "AnimationController",
                                          "graph": "asset:anim/dance"}]},
        {"name": "Display", "components": [{"type": "Canvas", "renderMode": "WorldSpace"}]},
        {"name": "Hand", "components": [{"type": "PlayerWeaponManager"}]}]})";
}

// A director with three stand-in opponents, two characters, a spawn point, three way points,
// and a flow manager to report to.
class UISecondManagerTest : public test::FlowTest {
  protected:
    // Loads the content and the first scene but creates neither manager, so a test can still fill
    // the store before it calls Build.
    void SetUp() override {
        RegisterGameTypes();
        auto source = std::make_unique<sk::MemorySource>();
        source->Add("build.json", R"({"scenes": []})");
        source->Add("assets/anim/dance.json", kDanceGraph);
        source->Add("templates/first.json", Character("First"));
        source->Add("templates/second.json", Character("Second"));
        // The handler's field points by id at the Text on the same object: "line" is the object's
        // id, and "#line/Text" names its Text component.
        source->Add("templates/comment.json", R"({"id": "line", "name": "Comment", "components": [
            {"type": "Text"}, {"type": "CommentHandler", "_id": "#line/Text"}]})");
        sk::ContentErrors errors;
        content = sk::Content::Load(std::move(source), errors);
        // The message is built only when the assertion fails, so errors[0] is read only when the
        // list has an entry.
        ASSERT_TRUE(errors.empty()) << errors[0].ToString();
        // Both scenes have empty builders, so loading one adds no objects of its own to what the
        // test sets up.
        engine.scenes().Add({"arena", [](sk::Engine&) {}});
        engine.scenes().Add({"next", [](sk::Engine&) {}});
        engine.LoadSceneNow(0);
    }

    // The store as given, then the flow manager and the director created.
    void Build(int enemyCount = 3) {
        // Created dormant so that the component's fields can be filled before BringToLife starts
        // it; the director below is handled the same way.
        sk::SceneObject* flowObject = engine.CreateDormant("flow");
        flow = flowObject->AddComponent<UIManager>();
        flow->kalanOyuncu =
            engine.CreateObject("remaining", &flowObject->transform())->AddComponent<sk::Text>();
        engine.BringToLife(*flowObject);
        engine.Frame(0.02f);  // its first frame loads the level's scene

        sk::SceneObject* object = engine.CreateDormant("director");
        director = object->AddComponent<UISecondManager>();
        // The count is a separate number from the list of enemies below, which has three entries
        // whatever is passed here. The win test uses this with a count of 1.
        director->enemyCount = enemyCount;
        for (int i = 0; i < 3; ++i) {
            // As with the characters, the controller is on a child of the enemy, so a lookup on
            // the enemy object alone would miss it.
            sk::SceneObject* enemy = engine.CreateObject("enemy" + std::to_string(i));
            engine.CreateObject("model", &enemy->transform())
                ->AddComponent<sk::AnimationController>();
            director->enemies.push_back(enemy);
        }
        sk::ContentErrors errors;
        // The order matters: the number stored under "_" picks the entry, 0 for "First" and 1 for
        // "Second".
        director->player_Chars = {content->FindTemplate("first", errors),
                                  content->FindTemplate("second", errors)};
        sk::SceneObject* spawn = engine.CreateObject("spawn");
        // Unlike each of the way points below, which have x of 10, 20 or 30 and z of 0, so the
        // player's position tells which kind of place was used.
        spawn->transform().setPosition({1, 0, 2});
        director->playerSpawnPos = &spawn->transform();
        for (float x : {10.f, 20.f, 30.f}) {
            sk::SceneObject* point = engine.CreateObject("way");
            point->transform().setPosition({x, 0, 0});
            director->wayPoints.push_back(&point->transform());
        }
        sk::SceneObject* winCamera = engine.CreateObject("win");
        director->winCondtionsCam = winCamera->AddComponent<sk::VirtualCamera>();
        // A low starting priority, so that the rise to 20 when the level is won can be seen.
        director->winCondtionsCam->priority = 5;
        sk::SceneObject* shaking = engine.CreateObject("shaking");
        director->shakingCam = shaking->AddComponent<sk::VirtualCamera>();
        // At rest the gain is 0; a shake shows as 1.
        shaking->AddComponent<sk::CameraNoise>()->frequencyGain = 0;
        // Comes last, once all the fields above are set. No frame runs here, so the director's
        // first frame falls in the test itself.
        engine.BringToLife(*object);
    }

    // Runs whole frames until the time is covered. The small tolerance keeps rounding in the
    // summed steps from adding a frame: 0.25 seconds at 0.05 is five frames, even if the sum lands
    // just under 0.25.
    void RunFor(float seconds, float dt = 0.05f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Frame(dt);
        }
    }

    // Kept for the whole test, because Build and the feed test look up templates in it after SetUp
    // has returned.
    std::unique_ptr<sk::Content> content;
    // This and the director are null until Build runs, and they belong to objects in the engine,
    // not to the fixture.
    UIManager* flow = nullptr;
    UISecondManager* director = nullptr;
};

// Neither "_" nor "Level" is written before Build, so this covers the defaults: the first
// character, placed at the spawn point as a root object.
TEST_F(UISecondManagerTest, ThePlayerIsTheStoredChoiceAtTheSpawnPointOnLevelOne) {
    Build();
    // The rig must be assigned before the player is created, since that call is what hands the
    // player's transform to the camera controller.
    director->cameraController = engine.CreateObject("rig")->AddComponent<CameraController>();
    director->CreateCharachterAndUseGun();
    ASSERT_TRUE(director->player);
    EXPECT_EQ(director->player->name(), "First");  // no "_" stored: the first character
    EXPECT_EQ(director->player->transform().position(), sk::Vector3(1, 0, 2));
    EXPECT_EQ(director->player->transform().parent(), nullptr);
    EXPECT_EQ(director->cameraController->player.get(), &director->player->transform());
    // The object is remembered by address, because a second character made from the same template
    // would have the same name and position.
    sk::SceneObject* created = director->player.get();
    director->CreateCharachterAndUseGun();
    EXPECT_EQ(director->player.get(), created);  // only once per level
}

// Both keys are written before Build, so the managers start with them in place. Which of the three
// way points is chosen is left open, and the test accepts each of them.
TEST_F(UISecondManagerTest, OnOtherLevelsThePlayerStandsOnAWayPoint) {
    store().SetInt("_", 1);
    store().SetInt("Level", 4);
    Build();
    director->CreateCharachterAndUseGun();
    ASSERT_TRUE(director->player);
    EXPECT_EQ(director->player->name(), "Second");
    const sk::Vector3 at = director->player->transform().position();
    EXPECT_TRUE(at == sk::Vector3(10, 0, 0) || at == sk::Vector3(20, 0, 0) ||
                at == sk::Vector3(30, 0, 0));
}

TEST_F(UISecondManagerTest, TheFirstFrameHoldsEveryoneStillAndShowsTheCount) {
    Build();
    director->CreateCharachterAndUseGun();
    // The player has to exist before this frame, because this is the frame that switches off the
    // animation controllers of the player and the enemies. They stay off until EnemyActivate.
    engine.Frame(0.02f);
    EXPECT_EQ(flow->kalanOyuncu->text(), "3");
    // By the end of its first frame the director holds the shaking camera's noise component, which
    // ShakeCamera then works on.
    EXPECT_EQ(director->noise.get(), director->shakingCam->noise());
    auto* playerModel = director->player->GetComponentInChildren<sk::AnimationController>(true);
    EXPECT_FALSE(playerModel->enabled());
    for (const sk::Ref<sk::SceneObject>& enemy : director->enemies) {
        EXPECT_FALSE(enemy->GetComponentInChildren<sk::AnimationController>(true)->enabled());
    }
    director->EnemyActivate();
    EXPECT_TRUE(playerModel->enabled());
    for (const sk::Ref<sk::SceneObject>& enemy : director->enemies) {
        EXPECT_TRUE(enemy->GetComponentInChildren<sk::AnimationController>(true)->enabled());
    }
}

// Each parameter is the authored enemy count followed by the number of deaths needed to win.
class UISecondManagerWinTest : public UISecondManagerTest,
                               public ::testing::WithParamInterface<std::pair<int, int>> {};

// The camera, canvas, trigger and ended flag are checked straight after the last death with no
// frame between, so they must change within that call. Completing the level is the delayed part
// and needs frames to pass.
TEST_P(UISecondManagerWinTest, TheDeathThatBringsTheCountToZeroStartsTheWinSequence) {
    const auto [enemyCount, deaths] = GetParam();
    Build(enemyCount);
    director->CreateCharachterAndUseGun();
    director->EnemyActivate();
    // Starts at 1 to leave the last death for the call below. With a count of 3 it runs twice and
    // leaves one enemy; with a count of 1 it does not run at all.
    for (int i = 1; i < deaths; ++i) {
        director->CheckHowManyEnemy();
    }
    EXPECT_FALSE(director->isLevelEnded);
    EXPECT_EQ(director->winCondtionsCam->priority, 5);
    director->CheckHowManyEnemy();
    EXPECT_EQ(flow->kalanOyuncu->text(), "0");
    EXPECT_EQ(director->winCondtionsCam->priority, 20);
    EXPECT_TRUE(director->isLevelEnded);
    EXPECT_FALSE(director->player->GetComponentInChildren<sk::Canvas>(true)->enabled());
    auto* model = director->player->GetComponentInChildren<sk::AnimationController>(true);
    EXPECT_TRUE(model->TriggerPending("dans"));
    // Taken after the win has begun, to check that the wait and the level completion leave the
    // global time scale as they found it.
    const float timeScale = sk::Time::timeScale();
    // Brackets the wait of about six seconds: after 5.9 the level is still 1, and after 6.1 in
    // total it has moved on to 2.
    RunFor(5.9f);
    EXPECT_EQ(store().GetInt("Level"), 1);
    RunFor(0.2f);
    EXPECT_EQ(store().GetInt("Level"), 2);  // the flow manager's level completion ran
    EXPECT_EQ(sk::Time::timeScale(), timeScale);
}

// Three opponents; authored counts of 3, and of 1 (the win starts with two still alive).
INSTANTIATE_TEST_SUITE_P(Counts, UISecondManagerWinTest,
                         ::testing::Values(std::pair{3, 3}, std::pair{1, 1}));

TEST_F(UISecondManagerTest, EachJoiningPlayerIsAnnouncedInTheFeedAfterAShortWait) {
    Build();
    sk::ContentErrors errors;
    director->commentBase = content->FindTemplate("comment", errors);
    sk::SceneObject* feed = engine.CreateObject("feed");
    director->spawnParent = &feed->transform();
    director->SpawnCommentVoid("Mary");
    director->SpawnCommentVoid("Ali");
    // Neither line may appear within 0.85 seconds, and both must be there after 2.55 in total.
    RunFor(0.85f);
    EXPECT_EQ(feed->transform().childCount(), 0);
    RunFor(1.7f);
    ASSERT_EQ(feed->transform().childCount(), 2);
    // A set, so the order in which the two lines arrive does not matter. The child count is
    // asserted first because a set would hide a line added twice.
    std::set<std::string> shown;
    for (sk::Transform* item : feed->transform().children()) {
        shown.insert(item->object().GetComponent<sk::Text>()->text());
    }
    EXPECT_EQ(shown, (std::set<std::string>{"Mary : Joined", "Ali : Joined"}));
}

// CheckIfSpawned claims as it checks: it returns true and records the number if it was free, and
// false if it was already taken. Here 3 and 4 are claimed and 3 is freed, which leaves 4 alone in
// the list.
TEST_F(UISecondManagerTest, BoxPositionsAreTakenOnceUntilFreed) {
    Build();
    EXPECT_TRUE(director->CheckIfSpawned(3));
    EXPECT_FALSE(director->CheckIfSpawned(3));
    EXPECT_TRUE(director->CheckIfSpawned(4));
    director->RemoveDestroyed(3);
    director->RemoveDestroyed(9);  // not taken: nothing changes
    EXPECT_EQ(director->spawningList, (std::vector<int>{4}));
    EXPECT_TRUE(director->CheckIfSpawned(3));
}

TEST_F(UISecondManagerTest, ASecondShakeIsCutShortWhenTheFirstEnds) {
    Build();
    // Runs the director's first frame, after which its noise reference can be used.
    engine.Frame(0.05f);
    director->ShakeCamera();
    EXPECT_EQ(director->noise->frequencyGain, 1);
    // The second shake starts 0.3 seconds into the first. At 0.55 the first wait has ended and
    // sets the gain to 0, although the second shake is only 0.25 seconds old.
    RunFor(0.3f);
    director->ShakeCamera();
    RunFor(0.25f);
    EXPECT_EQ(director->noise->frequencyGain, 0);  // the first one's wait ended
    // Raised by hand, because the gain is already 0 and the end of the second wait would otherwise
    // not show. By 0.85 seconds in total that wait has ended too.
    director->noise->frequencyGain = 1;
    RunFor(0.3f);
    EXPECT_EQ(director->noise->frequencyGain, 0);  // and the second one's
}

// Four weapon buttons with outlines, and a character whose inventory the test fills.
class WeaponButtonsTest : public UISecondManagerTest {
  protected:
    // Includes Build and the creation of the player, so tests of this fixture must not call Build
    // themselves, and store values written in the test body come after both managers have started.
    void SetUp() override {
        UISecondManagerTest::SetUp();
        Build();
        director->CreateCharachterAndUseGun();
        ASSERT_TRUE(director->playerWeaponManager);
        sk::SceneObject* row = engine.CreateObject("row");
        // World positions on a screen canvas are canvas units from its bottom-left corner.
        row->AddComponent<sk::Canvas>()->StandOnScreen();
        for (int i = 0; i < 4; ++i) {
            sk::SceneObject* button = engine.CreateObject("button", &row->transform());
            auto* rect = button->AddComponent<sk::WidgetRect>();
            rect->anchorMin = rect->anchorMax = {0, 0};  // canvas units from the bottom left
            // The buttons are 100 units apart, so x identifies a button. The starting height of
            // 130 is neither of the two that ChangeWeapon sets, 120 for the chosen button and 100
            // for the rest, so the test can see that each one was moved.
            rect->setAnchoredPosition({100.f * i, 130});
            button->AddComponent<sk::Image>();
            sk::Button* b = button->AddComponent<sk::Button>();
            // Starts unlit, so a button found interactable later was lit by the director.
            b->interactable = false;
            director->buttons.push_back(b);
            sk::SceneObject* outline = engine.CreateObject("outline", &button->transform());
            // Runs parallel to the buttons: entry i is the outline of button i.
            director->images.push_back(outline->AddComponent<sk::Image>());
        }
        glow = Events::SpawnVFXForUIEvent.Connect(
            [this](const std::string& tag, sk::Vector3 at, float scale) {
                // Each glow is recorded as tag, x and scale with fractions dropped, for example
                // "btnVfx 100 100" for the second button.
                glows.push_back(tag + " " + std::to_string(static_cast<int>(at.x)) + " " +
                                std::to_string(static_cast<int>(scale)));
            });
    }
    // The handler captures this fixture, while the event is not a member of it, so the connection
    // must go before the fixture does.
    void TearDown() override { Events::SpawnVFXForUIEvent.Disconnect(glow); }

    // A gun joins the inventory, as the weapon manager reports it.
    void Collect(sk::SpriteAsset* icon) {
        sk::SceneObject* gun =
            engine.CreateObject("gun", &director->playerWeaponManager->transform());
        // The gun joins the list before the director is told, so the list already counts it when
        // the director looks.
        director->playerWeaponManager->collected_guns.push_back(gun);
        director->ActivateButtonsAndChangeSprite(icon);
    }
    const sk::Button& ButtonAt(int i) const { return *director->buttons[static_cast<size_t>(i)]; }
    sk::Vector2 Position(int i) const {
        const sk::Vector3 at = ButtonAt(i).transform().position();
        return {at.x, at.y};
    }

    // One more icon than there are buttons, to cover a gun that has no button of its own.
    sk::SpriteAsset icons[5];
    std::vector<std::string> glows;
    sk::ConnectionId glow = 0;
};

// After gun n, buttons 0 to n are lit, each with the icon it was given first. The fifth gun finds
// all four lit and must change no icon and cause no glow.
TEST_F(WeaponButtonsTest, EachNewGunLightsTheNextButtonAndOnlyLaterOnesGlow) {
    for (int gun = 0; gun < 5; ++gun) {
        SCOPED_TRACE(gun);
        Collect(&icons[gun]);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(ButtonAt(i).interactable, i <= gun);
            const sk::SpriteAsset* shown =
                ButtonAt(i).object().GetComponent<sk::Image>()->sprite.get();
            EXPECT_EQ(shown, i <= gun ? &icons[i] : nullptr);
        }
    }
    // The first gun lights its button quietly; the second to fourth glow where their buttons are.
    EXPECT_EQ(glows,
              (std::vector<std::string>{"btnVfx 100 100", "btnVfx 200 100", "btnVfx 300 100"}));
}

TEST_F(WeaponButtonsTest, PressingTheThirdButtonTakesItsGunLightsItsOutlineAndRaisesIt) {
    for (sk::SpriteAsset& icon : icons) {
        Collect(&icon);
    }
    // The index is that of both the button and the gun, counted from 0. The fifth gun has no
    // button but must still be switched off with the other guns that were not chosen.
    director->ChangeWeapon(2);
    const auto& held = director->playerWeaponManager->collected_guns;
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(held[static_cast<size_t>(i)]->activeSelf(), i == 2) << i;
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Position(i), sk::Vector2(100.f * i, i == 2 ? 120 : 100));
        EXPECT_EQ(director->images[static_cast<size_t>(i)]->object().activeSelf(), i == 2);
    }
    // HasKey shows that the press wrote the key; the value stored is 0. The 5 written afterwards
    // would be lost if a later press wrote it again.
    EXPECT_TRUE(store().HasKey("tut"));
    EXPECT_EQ(store().GetInt("tut"), 0);
    store().SetInt("tut", 5);  // a later press leaves the key alone
    director->ChangeWeapon(0);
    EXPECT_EQ(store().GetInt("tut"), 5);
    EXPECT_EQ(Position(0).y, 120);
    EXPECT_EQ(Position(2).y, 100);
}

}  // namespace
}  // namespace skirmish
