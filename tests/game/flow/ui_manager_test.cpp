/*
 * Exercises the flow manager through its public operations: the sound and vibration toggles, scene
 * loads, level completion, leaving a level and the countdown. Build wires a manager to small
 * labels, panels and pictures, and a test then calls an operation, runs simulated time and reads
 * the labels, active flags or settings. Two table-driven tests make an engine and store for each
 * row instead, since their rows differ in what is stored before the manager starts. The derived
 * fixture adds a director with one opponent to show what the countdown holds and releases.
 */
#include "game/flow/ui_manager.h"

#include <string>
#include <vector>

#include "engine/anim/animation_controller.h"
#include "engine/camera/audio_listener.h"
#include "engine/camera/camera.h"
#include "engine/device/vibration.h"
#include "engine/ui/widget_rect.h"
#include "game/flow/events.h"
#include "game/flow/ui_second_manager.h"
#include "game/flow/vibration_gate.h"
#include "tests/game/flow/flow_fixture.h"

namespace skirmish {
namespace {

// A flow manager with the screens, labels and pictures its operations touch, in a build of ten
// empty scenes with `active` loaded. Unless told otherwise it has had its first frame, in which
// it loads the stored level's scene (1 on a fresh store).
class UIManagerTest : public test::FlowTest {
  protected:
    // Pass false for firstFrame when more objects have to exist before the manager first runs, as
    // the director does in the first-frame test. Settings that the first frame depends on must be
    // stored before this call, or before that frame when it is held back.
    void Build(int active = 1, bool firstFrame = true) {
        for (int i = 0; i < 10; ++i) {
            engine.scenes().Add({"scene" + std::to_string(i), [](sk::Engine&) {}});
        }
        // Loaded before the canvas exists, so the manager under test does not take part in this
        // load.
        engine.LoadSceneNow(active);
        // Dormant until the fields below are filled in, so the manager does not wake with them
        // unset.
        root = engine.CreateDormant("Canvas");
        flow = root->AddComponent<UIManager>();
        flow->loopStartIndex = 3;
        flow->hudScore = Label("Score");
        flow->finalScore = Label("Final");
        flow->kalanOyuncu = Label("Remaining");
        flow->myKillCountTxt = Label("Kills");
        flow->count_back_3_to_1 = Label("Countdown");
        flow->playScreen = Child("Play");
        flow->kalanSayisiGameObject = Child("RemainingPanel");
        flow->protectPanel = Child("Protect");
        flow->levelCompleted = Child("Completed");
        flow->levelFailed = Child("Failed");
        // Each panel needs a child, because leaving a level shrinks the panel's children and the
        // test reads the scale of the first one.
        for (const sk::Ref<sk::SceneObject>& panel : {flow->levelCompleted, flow->levelFailed}) {
            engine.CreateObject("item", &panel->transform());
        }
        flow->soundField = Picture("Sound");
        flow->vibrationField = Picture("Vibration");
        flow->soundOnImage = &soundOn;
        flow->soundOffImage = &soundOff;
        flow->vibrationOnImage = &vibrationOn;
        flow->vibrationOffImage = &vibrationOff;
        congrats = Picture("Congrats");
        // The picture takes on the native size of its new sprite, and this rectangle is where that
        // size goes.
        congrats->object().AddComponent<sk::WidgetRect>();
        flow->congratsImage = congrats;
        cup.nativeSize = {321, 123};
        flow->finishSprites = {&cup};
        engine.BringToLife(*root);
        if (firstFrame) {
            engine.Frame(0.02f);
        }
    }

    // A main camera whose listener starts as given.
    sk::AudioListener* MainCamera(bool listening) {
        sk::SceneObject* camera = engine.CreateObject("Main");
        camera->setTag(sk::Camera::kMainCameraTag);
        camera->AddComponent<sk::Camera>();
        sk::AudioListener* listener = camera->AddComponent<sk::AudioListener>();
        listener->setEnabled(listening);
        return listener;
    }

    sk::SceneObject* Child(const std::string& name) {
        return engine.CreateObject(name, &root->transform());
    }
    sk::Text* Label(const std::string& name) { return Child(name)->AddComponent<sk::Text>(); }
    sk::Image* Picture(const std::string& name) { return Child(name)->AddComponent<sk::Image>(); }

    void RunFor(float seconds, float dt = 0.05f) {
        // The small allowance absorbs float rounding in the sum. Without it, 2.9 s in steps of
        // 0.05 could run 59 frames instead of 58 and blur the checks made close to a deadline.
        for (float t = 0; t < seconds - 1e-4f; t += dt) {
            engine.Frame(dt);
        }
    }

    sk::SpriteAsset soundOn, soundOff, vibrationOn, vibrationOff, cup;
    sk::SceneObject* root = nullptr;
    UIManager* flow = nullptr;
    sk::Image* congrats = nullptr;
};

TEST_F(UIManagerTest, TheSoundToggleFlipsTheListenerFromItsOwnStateNotFromTheSetting) {
    store().SetInt("Sound", 0);
    Build();
    // The listener is on while the setting says off. The toggle flips both from where they stand,
    // so they go on disagreeing: the first call turns the listener off and stores 1, the second
    // turns it on and stores 0.
    sk::AudioListener* listener = MainCamera(true);  // disagrees with the stored setting
    flow->DisableOrEnableSound();
    EXPECT_FALSE(listener->enabled());
    EXPECT_TRUE(flow->isSoundEnabled);
    EXPECT_EQ(store().GetInt("Sound"), 1);
    EXPECT_EQ(flow->soundField->sprite.get(), &soundOn);
    flow->DisableOrEnableSound();
    EXPECT_TRUE(listener->enabled());
    EXPECT_EQ(store().GetInt("Sound"), 0);
    EXPECT_EQ(flow->soundField->sprite.get(), &soundOff);
}

TEST_F(UIManagerTest, TheVibrationToggleGatesEveryRequest) {
    Build();
    std::vector<int> requests;
    // Requests arrive on a process-wide signal and the handler refers to a local list, so it is
    // disconnected before the test ends.
    const sk::ConnectionId id =
        sk::Vibration::Requests().Connect([&](int ms) { requests.push_back(ms); });
    VibrationGate::Vibrate(10);
    flow->DisableOrEnableVibration();
    EXPECT_EQ(store().GetInt("Vibration"), 0);
    EXPECT_EQ(flow->vibrationField->sprite.get(), &vibrationOff);
    VibrationGate::Vibrate(10);
    VibrationGate::Vibrate(5);
    flow->DisableOrEnableVibration();
    VibrationGate::Vibrate(5);
    sk::Vibration::Requests().Disconnect(id);
    // A fresh store has vibration on, so the first 10 passes. The 10 and the 5 sent while it is
    // off are dropped, not kept for later, and the last 5 passes once it is on again.
    EXPECT_EQ(requests, (std::vector<int>{10, 5}));
}

// In each row the listener starts opposite to the stored setting, so applying the setting and
// leaving it alone give different results. Level 1 with sound 0 switches a running listener off;
// level 2 with sound 0 leaves it running.
struct SoundOnLoadCase {
    int level;
    int storedSound;
    bool listenerBefore;
    bool listenerAfter;
};

TEST_F(UIManagerTest, ASceneLoadAppliesTheSoundSettingOnlyOnLevelOne) {
    for (const SoundOnLoadCase& c :
         {SoundOnLoadCase{1, 0, true, false}, SoundOnLoadCase{1, 1, false, true},
          SoundOnLoadCase{2, 0, true, true}, SoundOnLoadCase{2, 1, false, false}}) {
        // A new engine and store for each row keep one row's manager and settings out of the next.
        sk::Engine local;
        test::StoreFolder folder;
        sk::SettingsStore::Bind(local, &folder.store());
        folder.store().SetInt("Level", c.level);
        folder.store().SetInt("Sound", c.storedSound);
        local.scenes().Add({"only", [&](sk::Engine& e) {
                                sk::SceneObject* camera = e.CreateObject("Main");
                                camera->setTag(sk::Camera::kMainCameraTag);
                                camera->AddComponent<sk::Camera>();
                                camera->AddComponent<sk::AudioListener>()->setEnabled(
                                    c.listenerBefore);
                            }});
        // The manager has to exist before the load, since its reaction to the load is what is
        // tested. Scene 0 is loaded in all rows, so "level one" means the stored level and not the
        // build index.
        local.CreateObject("flow")->AddComponent<UIManager>();
        // A scale other than 1 shows that the load itself restores normal speed.
        sk::Time::setTimeScale(0.25f);
        local.LoadSceneNow(0);
        const auto* listener = local.FindOne<sk::AudioListener>(true);
        ASSERT_NE(listener, nullptr);
        EXPECT_EQ(listener->enabled(), c.listenerAfter) << c.level << " " << c.storedSound;
        EXPECT_EQ(sk::Time::timeScale(), 1.f);
    }
}

struct CongratsCase {
    int active;     // build index of the completed scene
    int level;      // stored level before completion
    int loopCount;  // loop start is 3, ten scenes
    bool isRandom;
    bool changes;
};

// In the rows that are not random, the picture changes where the active scene equals the stored
// level + 1 + 3 x loop count. Scene 2 with level 1 and no loops gives 1 + 1 + 0 = 2 and changes,
// while level 2 gives 3 and does not. After one loop, level 1 gives 1 + 1 + 3 = 5, which matches
// scene 5. The random row changes without such a match.
TEST_F(UIManagerTest, TheCongratulationPictureChangesAtTheLoopPointOrInRandomOrder) {
    for (const CongratsCase& c :
         {CongratsCase{2, 1, 0, false, true}, CongratsCase{2, 2, 0, false, false},
          CongratsCase{5, 1, 1, false, true}, CongratsCase{5, 2, 1, false, false},
          CongratsCase{4, 8, 0, true, true}}) {
        sk::Engine local;
        test::StoreFolder folder;
        sk::SettingsStore::Bind(local, &folder.store());
        folder.store().SetInt("Level", c.level);
        folder.store().SetInt("LoopCount", c.loopCount);
        for (int i = 0; i < 10; ++i) {
            local.scenes().Add({"s", [](sk::Engine&) {}});
        }
        local.LoadSceneNow(c.active);
        sk::SceneObject* object = local.CreateDormant("flow");
        UIManager* manager = object->AddComponent<UIManager>();
        manager->loopStartIndex = 3;
        manager->isRandom = c.isRandom;
        sk::SceneObject* picture = local.CreateObject("picture", &object->transform());
        sk::Image* image = picture->AddComponent<sk::Image>();
        picture->AddComponent<sk::WidgetRect>();
        manager->congratsImage = image;
        sk::SpriteAsset star;
        star.nativeSize = {64, 32};
        manager->finishSprites = {&star};
        local.BringToLife(*object);
        manager->LevelCompleted();
        EXPECT_EQ(folder.store().GetInt("Level"), c.level + 1);
        EXPECT_EQ(image->sprite.get() == &star, c.changes) << c.active << " " << c.level;
        // The size follows the sprite: both change together or neither does.
        EXPECT_EQ(picture->GetComponent<sk::WidgetRect>()->sizeDelta == sk::Vector2(64, 32),
                  c.changes);
    }
}

TEST_F(UIManagerTest, LeavingALevelBlocksInputForThreeSecondsAndShrinksTheLevelScreens) {
    Build();
    flow->fadeInOutDuration = 0.2f;
    std::vector<std::string> raised;
    const sk::ConnectionId stop =
        Events::StopConfettiesEvent.Connect([&] { raised.push_back("stop confetti"); });
    const sk::ConnectionId started =
        Events::LevelStartedEvent.Connect([&] { raised.push_back("started"); });
    flow->inGameScore = 4;
    flow->NextLevel();
    Events::StopConfettiesEvent.Disconnect(stop);
    Events::LevelStartedEvent.Disconnect(started);
    // The order matters as well as the presence: the confetti must be told to stop before the next
    // level is announced.
    EXPECT_EQ(raised, (std::vector<std::string>{"stop confetti", "started"}));
    EXPECT_TRUE(flow->oneTimeCreate);
    EXPECT_EQ(flow->inGameScore, 0);
    EXPECT_TRUE(flow->protectPanel->activeSelf());
    // The two runs bracket the three second block: at 2.9 s the panel is still up although the
    // next scene has loaded, and at 3.1 s it is gone.
    RunFor(2.9f);
    EXPECT_EQ(engine.activeSceneIndex(), 2);
    EXPECT_TRUE(flow->protectPanel->activeSelf());
    RunFor(0.2f);
    EXPECT_FALSE(flow->protectPanel->activeSelf());
    for (const sk::Ref<sk::SceneObject>& panel : {flow->levelCompleted, flow->levelFailed}) {
        EXPECT_EQ(panel->transform().GetChild(0)->localScale(), sk::Vector3(0, 0, 0));
    }
}

// Opponents as the director holds them: an animated object among its children.
class UIManagerDirectorTest : public UIManagerTest {
  protected:
    // The count and the list are set apart from each other: whatever enemyCount says, the list
    // holds one opponent, which is enough to watch its animation.
    void AddDirector(int enemyCount) {
        sk::SceneObject* object = engine.CreateObject("director");
        director = object->AddComponent<UISecondManager>();
        director->enemyCount = enemyCount;
        sk::SceneObject* enemy = engine.CreateObject("enemy");
        enemyAnimation = engine.CreateObject("model", &enemy->transform())
                             ->AddComponent<sk::AnimationController>();
        director->enemies = {enemy};
    }
    UISecondManager* director = nullptr;
    sk::AnimationController* enemyAnimation = nullptr;
};

TEST_F(UIManagerDirectorTest, TheFirstFrameShowsTheStartScreenAndTheDirectorsCount) {
    store().SetInt("Level", 13);
    // Held back so that the director is there when the manager's first frame reads its count.
    Build(0, false);
    AddDirector(5);
    engine.Frame(0.02f);
    EXPECT_EQ(engine.activeSceneIndex(), 3);  // 13 modulo ten scenes
    EXPECT_TRUE(flow->playScreen->activeSelf());
    EXPECT_EQ(flow->kalanOyuncu->text(), "5");
}

TEST_F(UIManagerDirectorTest, TheCountdownHoldsTheOpponentsAndReleasesThemWhenItEnds) {
    Build();
    AddDirector(3);
    flow->StartAllTheGameWithButtn();
    EXPECT_FALSE(enemyAnimation->enabled());
    EXPECT_EQ(flow->count_back_3_to_1->text(), "3");
    // Switched on by hand in the middle of a step. Finding it off at "2" proves that the next step
    // holds the opponents again, and not just the start of the countdown.
    enemyAnimation->setEnabled(true);  // every step holds them again
    RunFor(1.05f);
    EXPECT_EQ(flow->count_back_3_to_1->text(), "2");
    EXPECT_FALSE(enemyAnimation->enabled());
    // The countdown takes four one-second steps, 3, 2, 1 and 0. At 3.95 s the last one is still
    // showing and the opponents are held; at 4.15 s the label is hidden and they are released.
    RunFor(2.9f);
    EXPECT_TRUE(flow->count_back_3_to_1->object().activeSelf());
    EXPECT_FALSE(enemyAnimation->enabled());
    RunFor(0.2f);
    EXPECT_FALSE(flow->count_back_3_to_1->object().activeSelf());
    EXPECT_TRUE(enemyAnimation->enabled());
}

TEST_F(UIManagerTest, TheCountdownRunsWithoutADirector) {
    Build();
    flow->NextLevelLoaded_3_to_1();
    // No director exists here, so the steps have no opponents to hold or release. The label keeps
    // its last text after it is hidden, which is why "0" can still be read.
    RunFor(4.2f);
    EXPECT_EQ(flow->count_back_3_to_1->text(), "0");
    EXPECT_FALSE(flow->count_back_3_to_1->object().activeSelf());
}

TEST_F(UIManagerTest, TheKillCounterShowsTheCount) {
    Build();
    flow->myKillCount = 4;
    flow->UpdateMyKillCount();
    EXPECT_EQ(flow->myKillCountTxt->text(), "4");
}

}  // namespace
}  // namespace skirmish
